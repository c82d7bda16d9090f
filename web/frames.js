// The windows' changed rectangles, as the push channel brings them, drawn
// into the windows' canvases.

import { state, onMessage } from './state.js';

// Each state message comes after its cycle's frames: once those are drawn
// the page tells the server how many it has shown, and a link that falls
// behind (the browser may take the bytes long before it hands them on) gets
// fewer frames rather than a growing delay.
onMessage('state', () => {
  const socket = state.socket;  // counted per connection, as the server counts
  state.frameChain.then(() => {
    socket.statesShown = (socket.statesShown || 0) + 1;
    if (socket.readyState === WebSocket.OPEN) socket.send(JSON.stringify({ cmd: 'seen', states: socket.statesShown }));
  });
});

// u8 kind 3, u8 window, u8 flags, u8 0, u16 width, u16 height, u16 count,
// u32 the length of the rest once inflated, then a zlib stream of count
// rectangles: u16 x, y, w, h and w*h pixels of three bytes (four with flag
// 4, which carries alpha; else every pixel is opaque). A pixel is what
// changed from what the page holds there, or from zero with flag 2
// (absolute): red less green, green, blue less green (and alpha), each
// modulo 256. So each window keeps its own copy of its pixels: the canvas
// is drawn from that copy, never read back.
// Frames are inflated by the browser in order: a later frame waits for the
// one before it.
export function onFrame(buffer) {
  state.bytesReceived = (state.bytesReceived || 0) + buffer.byteLength;
  const header = new DataView(buffer, 0, Math.min(buffer.byteLength, 14));
  if (header.byteLength < 14 || header.getUint8(0) !== 3) return;
  const inflated = new Response(new Blob([new Uint8Array(buffer, 14)]).stream()
    .pipeThrough(new DecompressionStream('deflate'))).arrayBuffer();
  state.frameChain = state.frameChain.then(() => inflated).then((body) => {
    if (body.byteLength === header.getUint32(10, true)) applyFrame(header, new Uint8Array(body));
  }).catch(() => {});
}

function applyFrame(header, body) {
  const number = header.getUint8(1), flags = header.getUint8(2);
  const width = header.getUint16(4, true), height = header.getUint16(6, true);
  const count = header.getUint16(8, true);
  const win = state.windows.get(number);
  if (!win) return;
  if (!win.pixels || win.canvas.width !== width || win.canvas.height !== height) {
    win.canvas.width = width;
    win.canvas.height = height;
    win.pixels = new ImageData(width, height);  // black transparent
  }
  const absolute = (flags & 2) !== 0, channels = flags & 4 ? 4 : 3;
  const pixels = win.pixels.data;
  let at = 0;
  for (let i = 0; i < count && at + 8 <= body.length; ++i) {
    const x = body[at] | body[at + 1] << 8, y = body[at + 2] | body[at + 3] << 8;
    const w = body[at + 4] | body[at + 5] << 8, h = body[at + 6] | body[at + 7] << 8;
    at += 8;
    if (x + w > width || y + h > height || at + w * h * channels > body.length) break;
    for (let row = y; row < y + h; ++row) {
      let p = (row * width + x) * 4;
      for (let end = p + w * 4; p < end; p += 4, at += channels) {
        const green = body[at + 1];
        if (absolute) {
          pixels[p] = (body[at] + green) & 255;
          pixels[p + 1] = green;
          pixels[p + 2] = (body[at + 2] + green) & 255;
          pixels[p + 3] = channels === 4 ? body[at + 3] : 255;
        } else {
          pixels[p] = (pixels[p] + body[at] + green) & 255;
          pixels[p + 1] = (pixels[p + 1] + green) & 255;
          pixels[p + 2] = (pixels[p + 2] + body[at + 2] + green) & 255;
          pixels[p + 3] = channels === 4 ? (pixels[p + 3] + body[at + 3]) & 255 : 255;
        }
      }
    }
    if (w > 0 && h > 0) win.context.putImageData(win.pixels, 0, 0, x, y, w, h);
  }
  state.framesReceived++;
  if (count > 0) state.framesShown++;
  state.lastFrameAt = performance.now();
  const listeners = state.frameListeners;
  state.frameListeners = [];
  for (const listener of listeners) listener(number);
}

// For tests and benchmarks: the next frame message applied.
export function nextFrame() {
  return new Promise((resolve) => state.frameListeners.push(resolve));
}

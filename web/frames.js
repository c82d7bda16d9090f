// The windows' changed rectangles, as the push channel brings them, drawn
// into the windows' canvases.

import { state } from './state.js';

// u8 kind, u8 window, u8 full, u8 0, u16 width, u16 height, u16 count,
// then per rectangle u16 x, y, w, h and w*h RGBA pixels.
// Frames come deflated (kind 2: the header, the inflated length, a zlib
// stream), inflated by the browser in order: a later frame waits for the
// one before it.
export function onFrame(buffer) {
  state.bytesReceived = (state.bytesReceived || 0) + buffer.byteLength;
  const view = new DataView(buffer);
  if (view.byteLength < 14 || view.getUint8(0) !== 2) {
    state.frameChain = state.frameChain.then(() => applyFrame(buffer)).catch(() => {});
    return;
  }
  const inflated = new Response(new Blob([buffer.slice(14)]).stream()
    .pipeThrough(new DecompressionStream('deflate'))).arrayBuffer();
  state.frameChain = state.frameChain.then(() => inflated).then((body) => {
    if (body.byteLength !== view.getUint32(10, true)) return;
    const frame = new Uint8Array(10 + body.byteLength);
    frame.set(new Uint8Array(buffer, 0, 10));
    frame[0] = 1;
    frame.set(new Uint8Array(body), 10);
    applyFrame(frame.buffer);
  }).catch(() => {});
}

function applyFrame(buffer) {
  const view = new DataView(buffer);
  if (view.byteLength < 10 || view.getUint8(0) !== 1) return;
  const number = view.getUint8(1);
  const width = view.getUint16(4, true), height = view.getUint16(6, true);
  const count = view.getUint16(8, true);
  const win = state.windows.get(number);
  if (!win) return;
  if (win.canvas.width !== width || win.canvas.height !== height) {
    win.canvas.width = width;
    win.canvas.height = height;
  }
  let offset = 10;
  for (let i = 0; i < count; ++i) {
    const x = view.getUint16(offset, true), y = view.getUint16(offset + 2, true);
    const w = view.getUint16(offset + 4, true), h = view.getUint16(offset + 6, true);
    offset += 8;
    const bytes = w * h * 4;
    if (w > 0 && h > 0 && offset + bytes <= buffer.byteLength)
      win.context.putImageData(new ImageData(new Uint8ClampedArray(buffer, offset, bytes), w, h), x, y);
    offset += bytes;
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

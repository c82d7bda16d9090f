// The pointer as the protocol's `mouse` command, one path for the mouse,
// the pen and the finger (Pointer Events), mapped back through the scaling
// and the zoom:
// - the mouse: left and right click on the press, hold repeating at the
//   bench's period (the layout's repeat_ms) where the area repeats, drag as
//   the simulator sends it (the press once, the pointer's moves, which the
//   pressed area keeps, and the release); the cursor of the area under the
//   pointer and its tooltip or help number after a short rest;
// - a finger or a pen's tip: a tap is a left click; a long press (500 ms,
//   a ring filling round the finger) is a right click where the area takes
//   one and shows the area's tooltip; a knob that repeats repeats while
//   held, as under the mouse; one finger drags a lever as the mouse does;
//   a pen's barrel button is the right button;
// - two fingers zoom into the panel and move it, and nothing of that goes
//   to the gauges: the first finger's press is dropped unsent, a drag
//   already pressed gets its release. Pinching back to the fitted size or
//   the Fit button undoes the zoom; Ctrl and the wheel (a trackpad's pinch)
//   zoom about the pointer.

import { $, state } from './state.js';
import { command } from './connection.js';
import { startSound } from './sound.js';
import { setView, onPlaced } from './windows.js';

const LONG_PRESS_MS = 500;
const SLOP_PX = 8;             // a finger's jitter; further is a move
const SETTLE_MS = 80;          // a pinch's second finger lands within this
const TOUCH_TIP_MS = 3000;     // a tooltip a long press showed stays this long

// The window pixel under a pointer event, through the window's scaling.
export function windowPixel(win, event) {
  const rect = win.canvas.getBoundingClientRect();
  return {
    px: ((event.clientX - rect.left) * win.canvas.width) / rect.width,
    py: ((event.clientY - rect.top) * win.canvas.height) / rect.height,
  };
}

// The placement drawn topmost at a window pixel, if any.
export function placementAt(win, px, py) {
  return win.info.placements.findLast((p) => px >= p.x && py >= p.y && px < p.x + p.width && py < p.y + p.height) ?? null;
}

// The gauge pixel of a placement at a window pixel.
export function gaugePixel(p, px, py) {
  return { x: Math.floor(((px - p.x) * p.bg_width) / p.width), y: Math.floor(((py - p.y) * p.bg_height) / p.height) };
}

// The placement under a pointer event (or the one kept) and the gauge pixel there.
function target(win, event, keep) {
  const { px, py } = windowPixel(win, event);
  const placement = keep || placementAt(win, px, py);
  if (!placement) return null;
  const at = { id: placement.id, ...gaugePixel(placement, px, py) };
  return keep ? at : { ...at, placement };
}

const cursors = {
  increase: `url("data:image/svg+xml,${encodeURIComponent(cursorSvg('+'))}") 12 12, n-resize`,
  decrease: `url("data:image/svg+xml,${encodeURIComponent(cursorSvg('−'))}") 12 12, s-resize`,
  hand: 'pointer',
  none: 'default',
};
function cursorSvg(sign) {
  return `<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24"><circle cx="12" cy="12" r="10" fill="#fff" stroke="#000" stroke-width="2"/><text x="12" y="17.5" font-size="17" font-family="Arial" font-weight="bold" text-anchor="middle">${sign}</text></svg>`;
}

// A tool of the page may take the presses over the panel (the designer's
// overlay selects a placement with them): while one is set it is asked
// first, as interceptor(win, event, at) with `at` the placement and gauge
// pixel under the pointer (or null); when it returns true the press is its
// own and the gauge gets nothing. Null gives the presses back to the gauges.
let interceptor = null;
export function setPointerInterceptor(fn) { interceptor = fn; }

let hover = null;         // {id, reply} of the last move
let hoverTimer = 0;
let moveInFlight = false, moveQueued = null;

const tooltipText = (reply) =>
  reply.tooltip ?? reply.help_text ?? (reply.help !== null && reply.help !== undefined ? `Help ${reply.help}` : null);

// Beside the mouse pointer; above a finger, which covers what is under it.
function showTooltip(point, text, { above = false, ms = 4000 } = {}) {
  const tip = $('tooltip');
  state.tooltip = text;
  if (!text) { tip.hidden = true; return; }
  tip.textContent = text;
  tip.hidden = false;
  if (above) {
    const box = tip.getBoundingClientRect();
    tip.style.left = `${Math.max(4, Math.min(innerWidth - box.width - 4, point.clientX - box.width / 2))}px`;
    tip.style.top = `${Math.max(4, point.clientY - box.height - 56)}px`;
  } else {
    tip.style.left = `${point.clientX + 14}px`;
    tip.style.top = `${point.clientY + 18}px`;
  }
  clearTimeout(hoverTimer);
  hoverTimer = setTimeout(hideTooltip, ms);  // read by then; it would cover the panel
}
export function hideTooltip() {
  clearTimeout(hoverTimer);
  $('tooltip').hidden = true;
  state.tooltip = null;
}

// The box of another library's gauge under a canvas position, if any.
function boxAt(win, event) {
  const { px, py } = windowPixel(win, event);
  return (win.info.boxes || []).findLast((b) =>
    px >= b.x && py >= b.y && px < b.x + b.width && py < b.y + b.height);
}

// A mouse or a hovering pen at rest: the area's cursor, then its tooltip.
async function sendMove(win, event) {
  const at = target(win, event);
  if (!at) {
    win.canvas.style.cursor = 'default';
    const box = boxAt(win, event);
    if (box && !(hover && hover.box === box)) {
      hover = { box };
      hideTooltip();
      hoverTimer = setTimeout(() => showTooltip(event,
        `${box.gauge} (line ${box.line}): a gauge of another library, shown as a box`), 500);
    } else if (!box) {
      hover = null;
      hideTooltip();
    }
    return;
  }
  if (state.viewOnly) return;  // a view-only page moves nothing over the gauges
  if (moveInFlight) { moveQueued = [win, event]; return; }
  moveInFlight = true;
  const reply = await command({ cmd: 'mouse', id: at.id, x: at.x, y: at.y, action: 'move' });
  moveInFlight = false;
  if (reply.ok) {
    win.canvas.style.cursor = cursors[reply.cursor] || 'default';
    const sameSpot = hover && hover.id === at.id && JSON.stringify(hover.reply.area) === JSON.stringify(reply.area);
    hover = { id: at.id, reply };
    if (!sameSpot) {
      hideTooltip();
      hoverTimer = setTimeout(() => showTooltip(event, tooltipText(reply)), 500);
    }
  }
  if (moveQueued) {
    const [w, e] = moveQueued;
    moveQueued = null;
    sendMove(w, e);
  }
}

// ---- presses ----
//
// A press: {win, pointerId, pointerType, finger, id, placement, x, y,
// button, startX, startY, downAt, area, tip, known, drag, released,
// cancelled, moved, pressed, inFlight, queued, last, at, ended, repeat,
// longTimer, ring, spent, slid}. One a pointer at a time;
// `live` holds them, for their pointer's events and for a pinch to drop.
const live = new Set();
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export function attachMouse(win) {
  const canvas = win.canvas;
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  canvas.addEventListener('pointermove', (event) => {
    if (event.pointerType !== 'touch' && !pressOf(event)) sendMove(win, event);
  });
  canvas.addEventListener('pointerleave', (event) => {
    if (event.pointerType !== 'touch' && !pressOf(event)) hideTooltip();
  });
  canvas.addEventListener('pointerdown', (event) => pressed(win, event));
}

// A press follows its pointer wherever the events go: a new layout (another
// view scale, a pinch's end) makes the windows again under a finger or a
// held button, and the new canvas gets the rest of the pointer's events.
const pressOf = (event) => [...live].find((press) => press.pointerId === event.pointerId);
function followPresses() {
  window.addEventListener('pointermove', (event) => {
    const press = pressOf(event);
    if (press) pressMoved(press, event);
  });
  const lifted = (event) => {
    const press = pressOf(event);
    if (!press) return;
    if (event.type === 'pointercancel' && press.finger) cancelPress(press);
    else released(press);
  };
  window.addEventListener('pointerup', lifted);
  window.addEventListener('pointercancel', lifted);
}

// The window a press is on as the page shows it now, and its placement there.
function pressedWindow(press) {
  const win = state.windows.get(press.win.info.number) || press.win;
  return { win, placement: win.info.placements.find((p) => p.id === press.id) || press.placement };
}

async function pressed(win, event) {
  startSound();
  const at = target(win, event);
  const busy = pressOf(event);
  if (!busy && interceptor && interceptor(win, event, at)) { event.preventDefault(); return; }
  if (event.pointerType === 'touch' && (touches.size > 1 || touchesSpent)) return;  // a pinch's finger
  hideTooltip();
  if (state.viewOnly) return;
  if (!at || busy || (event.button !== 0 && event.button !== 2)) return;
  event.preventDefault();
  win.canvas.setPointerCapture(event.pointerId);
  const press = {
    win, pointerId: event.pointerId, pointerType: event.pointerType,
    finger: event.pointerType !== 'mouse' && event.button === 0,
    id: at.id, placement: at.placement, x: at.x, y: at.y, button: event.button === 2 ? 'right' : 'left',
    startX: event.clientX, startY: event.clientY, downAt: performance.now(),
    known: false, drag: false, released: false, cancelled: false, moved: false,
    pressed: false, inFlight: false, queued: null, last: null,
  };
  live.add(press);
  // A finger waits a moment before asking: a second one landing makes it
  // a pinch, and nothing has gone to the gauges.
  if (press.finger) await sleep(SETTLE_MS);
  if (press.cancelled) return;
  // What the area does decides between click, repeat and drag.
  const spot = await command({ cmd: 'mouse', id: at.id, x: at.x, y: at.y, action: 'move' });
  if (press.cancelled) return;
  press.area = spot.ok ? spot.area : null;
  press.tip = spot.ok ? tooltipText(spot) : null;
  press.known = true;
  press.drag = !!(press.area && press.area.drag && press.button === 'left');
  if (press.finger) return fingerKnown(press);
  if (press.drag) {
    if (press.last) sendDrag(press, press.last);  // moved while we asked
    else if (press.released) click(press);
    return;  // acts on the move, or as a click on release
  }
  click(press);
  if (press.area && press.area.repeat && !press.released) startRepeat(press);
}

// The bench's repeat: the press acted, then again each period held.
function startRepeat(press) {
  press.repeat = setInterval(() => click(press), state.layout.repeat_ms);
}

// A finger's press once its area is known: a knob that repeats starts at
// once; a lever waits for the finger to move; a click waits for the
// finger to lift (a tap) or to stay (a long press).
function fingerKnown(press) {
  const area = press.area;
  if (press.drag && press.last) { sendDrag(press, press.last); return; }  // moved while we asked
  if (press.last) { press.slid = true; return; }  // slid away from a button: nothing
  if (press.released) { if (area) click(press); return; }  // a quick tap
  if (area && area.repeat && !area.right) {
    click(press);
    startRepeat(press);
    armLongPress(press, false);  // the tooltip shows; the knob goes on
  } else {
    armLongPress(press, !press.drag || (area && area.right));
  }
}

function armLongPress(press, withRing) {
  if (!(press.area && press.area.right) && !press.tip) return;  // a long press would do nothing
  const left = Math.max(0, press.downAt + LONG_PRESS_MS - performance.now());
  if (withRing) showRing(press, left);
  press.longTimer = setTimeout(() => longPress(press), left);
}

// The finger stayed: a right click where the area takes one; the tooltip
// either way. A button's press is then spent (no click when the finger
// lifts); a lever can still be dragged after its tooltip, a knob goes on.
function longPress(press) {
  press.longTimer = 0;
  hideRing(press);
  if (press.area && press.area.right && !press.repeat) {
    click(press, 'right');
    press.spent = true;
  } else if (!press.drag && !press.repeat) {
    press.spent = true;
  }
  if (press.tip) showTooltip({ clientX: press.startX, clientY: press.startY }, press.tip, { above: true, ms: TOUCH_TIP_MS });
}

function disarm(press) {
  clearTimeout(press.longTimer);
  press.longTimer = 0;
  hideRing(press);
}

function showRing(press, ms) {
  const ring = document.createElement('div');
  ring.className = 'press-ring';
  ring.innerHTML = '<svg viewBox="0 0 64 64"><circle class="track" cx="32" cy="32" r="28"/><circle class="fill" cx="32" cy="32" r="28"/></svg>';
  Object.assign(ring.style, { left: `${press.startX}px`, top: `${press.startY}px` });
  ring.style.setProperty('--fill-ms', `${ms}ms`);
  document.body.append(ring);
  press.ring = ring;
}
function hideRing(press) {
  if (press.ring) press.ring.remove();
  press.ring = null;
}

function pressMoved(press, event) {
  const { win, placement } = pressedWindow(press);
  const at = target(win, event, placement);
  if (!press.finger) {
    if (!press.known) press.last = at;
    else if (press.drag) sendDrag(press, at);
    return;
  }
  if (press.pressed || press.inFlight) { sendDrag(press, at); return; }  // a drag under way
  if (press.spent || Math.hypot(event.clientX - press.startX, event.clientY - press.startY) <= SLOP_PX) return;
  if (!press.known) press.last = at;
  else if (press.drag) { disarm(press); hideTooltip(); sendDrag(press, at); }
  else if (!press.repeat) { disarm(press); press.slid = true; }  // a knob held goes on, as under the mouse
}

function released(press) {
  live.delete(press);
  press.released = true;
  if (press.repeat) clearInterval(press.repeat);
  if (press.finger) {
    disarm(press);
    if (press.pressed || press.inFlight) { if (!press.inFlight) endDrag(press); }
    else if (press.known && !press.spent && !press.slid && !press.repeat && press.area) click(press);  // a tap
    return;  // a tooltip a long press showed stays a moment
  }
  if (press.known && press.drag && !press.moved) click(press);
  else if (press.drag && !press.inFlight) endDrag(press);
  // The area just used has said what it is: no tooltip over it until the
  // pointer goes to another.
  hideTooltip();
  if (press.area) hover = { id: press.id, reply: { area: press.area } };
}

// A second finger landed (or the browser took the touch): nothing more of
// this press goes to the gauges, and a drag already pressed is released.
function cancelPress(press) {
  live.delete(press);
  press.cancelled = press.released = true;
  disarm(press);
  if (press.repeat) clearInterval(press.repeat);
  if (press.pressed && !press.inFlight) endDrag(press);  // in flight, sendDrag ends it
}

function click(press, button = press.button) {
  state.lastInputAt = performance.now();
  return command({ cmd: 'mouse', id: press.id, x: press.x, y: press.y, button, action: 'click' });
}

// One drag command at a time; the latest position wins. As the simulator
// does it: the press once, with the first move (from_x/from_y), then only
// the pointer's positions, which the pressed area keeps, then the release
// once the last move is through.
async function sendDrag(press, at) {
  press.moved = true;
  press.at = at;
  if (press.inFlight) { press.queued = at; return; }
  press.inFlight = true;
  state.lastInputAt = performance.now();
  const move = { cmd: 'mouse', id: press.id, action: 'drag', x: at.x, y: at.y };
  if (!press.pressed) Object.assign(move, { from_x: press.x, from_y: press.y });
  press.pressed = true;
  await command(move);
  press.inFlight = false;
  if (press.queued && !press.cancelled) {
    const next = press.queued;
    press.queued = null;
    sendDrag(press, next);
  } else if (press.released) {
    endDrag(press);
  }
}

function endDrag(press) {
  if (!press.pressed || press.ended) return;
  press.ended = true;
  command({ cmd: 'mouse', id: press.id, action: 'release', x: press.at.x, y: press.at.y });
}

// ---- the zoom: two fingers, or Ctrl and the wheel ----

const touches = new Map();  // pointerId -> {x, y}: the fingers down on the screen area
let pinch = null;           // while two fingers zoom: where they started, and the panel then
let touchesSpent = false;   // after a pinch the fingers left do nothing until all are up

// The zoom now and the point of the panel (0..1 across and down) under a
// screen position: that point stays under the fingers.
function anchorAt(clientX, clientY) {
  const screen = $('screen').getBoundingClientRect();
  const zoom = state.view.oneToOne ? state.shownScale / state.fit : state.view.zoom;
  return { zoom, u: (clientX - screen.left) / screen.width, v: (clientY - screen.top) / screen.height };
}

// Zooms to `zoom` with the anchor's point at (clientX, clientY), placed by
// the size the panel snapped to; the panel covers the screen area where it
// is larger and stays inside it where not.
function zoomAbout(anchor, zoom, clientX, clientY) {
  setView({ zoom: Math.min(8, Math.max(1, zoom)) });
  const layout = state.layout, main = layout.windows[0];
  const width = (main.width / layout.scale) * state.shownScale, height = (main.height / layout.scale) * state.shownScale;
  const area = $('screen-area').getBoundingClientRect();
  const keep = (start, room) => Math.min(Math.max(0, room), Math.max(Math.min(0, room), start));
  const left = keep(clientX - area.left - anchor.u * width, area.width - width);
  const top = keep(clientY - area.top - anchor.v * height, area.height - height);
  setView({ x: left - (area.width - width) / 2, y: top - (area.height - height) / 2 });
}

const middle = (a, b) => ({ x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 });

function startPinch() {
  for (const press of [...live]) if (press.pointerType === 'touch') cancelPress(press);
  hideTooltip();
  touchesSpent = true;
  if (!state.layout || !state.fit) return;
  const ids = [...touches.keys()].slice(0, 2);
  const [a, b] = ids.map((id) => touches.get(id));
  const mid = middle(a, b);
  pinch = { ids, distance: Math.max(1, Math.hypot(a.x - b.x, a.y - b.y)), anchor: anchorAt(mid.x, mid.y) };
}

function movePinch() {
  const [a, b] = pinch.ids.map((id) => touches.get(id));
  const mid = middle(a, b);
  zoomAbout(pinch.anchor, (pinch.anchor.zoom * Math.hypot(a.x - b.x, a.y - b.y)) / pinch.distance, mid.x, mid.y);
}

export function setupPointer() {
  followPresses();
  const area = $('screen-area');
  // Seen before the canvases see them (capture): a second finger is a
  // pinch before its window takes it for a press.
  area.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'touch') return;
    touches.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (touches.size >= 2 && !pinch) startPinch();
  }, true);
  window.addEventListener('pointermove', (event) => {
    if (!touches.has(event.pointerId)) return;
    touches.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (pinch) movePinch();
  }, true);
  const lifted = (event) => {
    if (!touches.delete(event.pointerId)) return;
    if (pinch && !pinch.ids.every((id) => touches.has(id))) pinch = null;
    if (touches.size === 0) touchesSpent = false;
  };
  window.addEventListener('pointerup', lifted, true);
  window.addEventListener('pointercancel', lifted, true);
  area.addEventListener('wheel', (event) => {
    if (!event.ctrlKey || !state.layout || !state.fit) return;
    event.preventDefault();  // the panel zooms, not the page
    const anchor = anchorAt(event.clientX, event.clientY);
    zoomAbout(anchor, anchor.zoom * Math.exp(-event.deltaY / 200), event.clientX, event.clientY);
  }, { passive: false });
  $('fit').onclick = () => setView({ zoom: 1 });
  onPlaced(() => { $('fit').hidden = state.view.zoom === 1; });
}

// The mouse as the protocol's `mouse` command: left and right click, hold
// repeating at the bench's period (the layout's repeat_ms) where the area
// repeats, drag as the simulator sends it (the press once, the pointer's
// moves, which the pressed area keeps, and the release), mapped back
// through the scaling; the cursor of the area under the pointer and its
// tooltip or help number after a short rest.

import { $, state } from './state.js';
import { command } from './connection.js';
import { startSound } from './sound.js';

// The placement under a canvas position and the gauge pixel there.
function target(win, event, keep) {
  const rect = win.canvas.getBoundingClientRect();
  const px = ((event.clientX - rect.left) * win.canvas.width) / rect.width;
  const py = ((event.clientY - rect.top) * win.canvas.height) / rect.height;
  const placements = win.info.placements;
  const toGauge = (p) => ({
    id: p.id,
    x: Math.floor(((px - p.x) * p.bg_width) / p.width),
    y: Math.floor(((py - p.y) * p.bg_height) / p.height),
  });
  if (keep) return toGauge(keep);
  for (let i = placements.length - 1; i >= 0; --i) {
    const p = placements[i];
    if (px >= p.x && py >= p.y && px < p.x + p.width && py < p.y + p.height) return { ...toGauge(p), placement: p };
  }
  return null;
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

function showTooltip(event, reply) {
  const tip = $('tooltip');
  const text = reply.tooltip ?? reply.help_text ?? (reply.help !== null && reply.help !== undefined ? `Help ${reply.help}` : null);
  state.tooltip = text;
  if (!text) { tip.hidden = true; return; }
  tip.textContent = text;
  tip.style.left = `${event.clientX + 14}px`;
  tip.style.top = `${event.clientY + 18}px`;
  tip.hidden = false;
  clearTimeout(hoverTimer);
  hoverTimer = setTimeout(hideTooltip, 4000);  // read by then; it would cover the panel
}
export function hideTooltip() {
  clearTimeout(hoverTimer);
  $('tooltip').hidden = true;
  state.tooltip = null;
}

// The box of another library's gauge under a canvas position, if any.
function boxAt(win, event) {
  const rect = win.canvas.getBoundingClientRect();
  const px = ((event.clientX - rect.left) * win.canvas.width) / rect.width;
  const py = ((event.clientY - rect.top) * win.canvas.height) / rect.height;
  return (win.info.boxes || []).findLast((b) =>
    px >= b.x && py >= b.y && px < b.x + b.width && py < b.y + b.height);
}

async function sendMove(win, event) {
  const at = target(win, event);
  if (!at) {
    win.canvas.style.cursor = 'default';
    const box = boxAt(win, event);
    if (box && !(hover && hover.box === box)) {
      hover = { box };
      hideTooltip();
      hoverTimer = setTimeout(() => showTooltip(event, {
        tooltip: `${box.gauge} (line ${box.line}): a gauge of another library, shown as a box`,
      }), 500);
    } else if (!box) {
      hover = null;
      hideTooltip();
    }
    return;
  }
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
      hoverTimer = setTimeout(() => showTooltip(event, reply), 500);
    }
  }
  if (moveQueued) {
    const [w, e] = moveQueued;
    moveQueued = null;
    sendMove(w, e);
  }
}

export function attachMouse(win) {
  const canvas = win.canvas;
  let press = null;  // {id, placement, x, y, button, area, moved, timer}
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  canvas.addEventListener('pointermove', (event) => {
    if (press) {
      const at = target(win, event, press.placement);
      if (!press.known) press.last = at;
      else if (press.drag) {
        press.moved = true;
        sendDrag(press, at);
      }
      return;
    }
    sendMove(win, event);
  });
  canvas.addEventListener('pointerleave', () => { if (!press) hideTooltip(); });
  canvas.addEventListener('pointerdown', async (event) => {
    startSound();
    hideTooltip();
    const at = target(win, event);
    if (!press && interceptor && interceptor(win, event, at)) { event.preventDefault(); return; }
    if (!at || press || (event.button !== 0 && event.button !== 2)) return;
    event.preventDefault();
    canvas.setPointerCapture(event.pointerId);
    const button = event.button === 2 ? 'right' : 'left';
    const mine = { id: at.id, placement: at.placement, x: at.x, y: at.y, button, moved: false,
                   drag: false, known: false, released: false, inFlight: false, queued: null, last: null };
    press = mine;
    // What the area does decides between click, repeat and drag.
    const spot = await command({ cmd: 'mouse', id: at.id, x: at.x, y: at.y, action: 'move' });
    const area = spot.ok ? spot.area : null;
    mine.area = area;
    mine.known = true;
    mine.drag = !!(area && area.drag && button === 'left');
    if (mine.drag) {
      if (mine.last) sendDrag(mine, mine.last);  // moved while we asked
      else if (mine.released) click(mine);
      return;  // acts on the move, or as a click on release
    }
    click(mine);
    if (area && area.repeat && !mine.released) {
      // The bench's repeat: the press acts, then again each period held.
      mine.timer = setInterval(() => click(mine), state.layout.repeat_ms);
    }
  });
  const release = () => {
    if (!press) return;
    const mine = press;
    press = null;
    mine.released = true;
    if (mine.timer) clearInterval(mine.timer);
    if (mine.known && mine.drag && !mine.moved) click(mine);
    else if (mine.drag && !mine.inFlight) endDrag(mine);
    // The area just used has said what it is: no tooltip over it until the
    // pointer goes to another.
    hideTooltip();
    if (mine.area) hover = { id: mine.id, reply: { area: mine.area } };
  };
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
}

function click(press) {
  state.lastInputAt = performance.now();
  return command({ cmd: 'mouse', id: press.id, x: press.x, y: press.y, button: press.button, action: 'click' });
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
  if (press.queued) {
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

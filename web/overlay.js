// The designer's overlay, over each window on a canvas of its own (the
// panel's frames keep drawing underneath): every placement's box with its
// gauge's name and id, every mouse area outlined in the colour of its
// cursor, the panel pixel under the pointer and the element there (index,
// kind, variable, value). Toggled by the bar's Overlay button and the o key.
//
// With the overlay on, a click on a placement selects it (the gauge does
// not get it) and the Inspect tab of the side panel lists its elements live;
// clicks on the placement selected go to its gauge, so that a knob can be
// turned while its elements are watched. A click beside every placement
// ends the selection.

import { $, state, onMessage } from './state.js';
import { command } from './connection.js';
import { onPlaced } from './windows.js';
import { setPointerInterceptor, windowPixel, placementAt, gaugePixel } from './pointer.js';
import { showInspected, clearInspected, formatLive } from './inspector.js';

export const cursorColours = {
  increase: '#5fd35f',
  decrease: '#ff6f5c',
  hand: '#4fb3ff',
  none: '#b0b0b0',
};
const otherCursor = '#e070e0';
const boxColour = '#ffd54a';
const selectedColour = '#ffffff';

const overlay = {
  on: false,
  inspected: new Map(),  // placement id -> the inspect reply (areas, elements)
  selected: null,        // placement id
  pointer: null,         // {win, px, py, placement, gx, gy} of the last move over a window
  under: null,           // the last element-at-point answer: {id, x, y, element, area}
  asking: false, askAgain: false, askTimer: 0,
  selectedInFlight: false,
};
state.overlay = overlay;

export function setupOverlay() {
  $('overlay').onclick = () => toggleOverlay();
  document.addEventListener('keydown', (event) => {
    if (event.target.tagName === 'INPUT' || event.target.tagName === 'TEXTAREA' || event.ctrlKey || event.metaKey || event.altKey) return;
    if (event.key === 'o' || event.key === 'O') toggleOverlay();
  });
  onMessage('layout', onLayout);
  onMessage('state', refreshSelected);
  onPlaced(drawAll);
  setPointerInterceptor(interceptPress);
  $('screen').addEventListener('pointermove', onPointerMove);
  $('screen').addEventListener('pointerleave', () => { overlay.pointer = null; showReadout(); });
  $('screen').addEventListener('pointerdown', () => clearTimeout(overlay.askTimer), true);
}

export function toggleOverlay(on = !overlay.on) {
  overlay.on = on;
  $('overlay').classList.toggle('on', on);
  $('overlay').setAttribute('aria-pressed', String(on));
  $('overlay-info').hidden = !on;
  if (on) inspectAll();
  else select(null);
  drawAll();
  showReadout();
}

// The layout came again (a new scale, a reloaded panel): each window gets
// its overlay canvas and the placements are asked for again.
function onLayout() {
  overlay.inspected.clear();
  for (const win of state.windows.values()) {
    const canvas = document.createElement('canvas');
    canvas.className = 'overlay';
    canvas.hidden = !overlay.on;
    win.element.append(canvas);
    win.overlay = canvas;
  }
  if (overlay.selected && !placementOf(overlay.selected)) select(null);
  if (overlay.on) inspectAll();
}

async function inspectAll() {
  const ids = [];
  for (const win of state.windows.values()) for (const p of win.info.placements) ids.push(p.id);
  await Promise.all(ids.map(async (id) => {
    const reply = await command({ cmd: 'inspect', id });
    if (reply.ok) overlay.inspected.set(id, reply);
  }));
  drawAll();
}

function placementOf(id) {
  for (const win of state.windows.values()) {
    const placement = win.info.placements.find((p) => p.id === id);
    if (placement) return { win, placement };
  }
  return null;
}

// ---- drawing ----

function drawAll() {
  for (const win of state.windows.values()) draw(win);
}

function draw(win) {
  const canvas = win.overlay;
  if (!canvas) return;
  canvas.hidden = !overlay.on;
  if (!overlay.on) return;
  // At the device's pixels of the window, for thin sharp lines.
  const ratio = window.devicePixelRatio || 1;
  const width = Math.round(win.element.clientWidth * ratio), height = Math.round(win.element.clientHeight * ratio);
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  } else {
    canvas.getContext('2d').clearRect(0, 0, width, height);
  }
  if (width === 0 || height === 0) return;
  const g = canvas.getContext('2d');
  const toOverlay = width / win.info.width;  // overlay pixels a window (canvas) pixel
  const line = Math.max(1, Math.round(ratio));
  const font = Math.round(11 * ratio);
  g.font = `${font}px "Liberation Sans", Arial, sans-serif`;
  g.textBaseline = 'top';
  for (const p of win.info.placements) {
    const box = { x: p.x * toOverlay, y: p.y * toOverlay, w: p.width * toOverlay, h: p.height * toOverlay };
    const gauge = { x: (box.w / p.bg_width), y: (box.h / p.bg_height) };  // overlay pixels a gauge pixel
    const inspected = overlay.inspected.get(p.id);
    if (inspected) {
      for (const area of inspected.areas) {
        if (area.kind !== 'child' || area.x === null) continue;
        g.strokeStyle = cursorColours[area.cursor] || otherCursor;
        g.lineWidth = line;
        g.setLineDash(area.drag ? [4 * line, 2 * line] : []);
        strokeRect(g, box.x + area.x * gauge.x, box.y + area.y * gauge.y, area.width * gauge.x, area.height * gauge.y, line);
      }
      g.setLineDash([]);
    }
    const selected = p.id === overlay.selected;
    if (selected && inspected) drawOutlines(g, inspected, box, gauge, line);
    g.strokeStyle = selected ? selectedColour : boxColour;
    g.lineWidth = selected ? 2 * line : line;
    strokeRect(g, box.x, box.y, box.w, box.h, g.lineWidth);
    label(g, box, [p.gauge, p.id.replace(/^Window\d+\./, '')], font, selected);
  }
  // The element under the pointer, outlined over everything.
  const under = overlay.under;
  if (under && under.element !== null && overlay.pointer && overlay.pointer.win === win) {
    const p = win.info.placements.find((q) => q.id === under.id);
    const inspected = overlay.inspected.get(under.id);
    const element = inspected && inspected.elements[under.element];
    if (p && element && element.outline) {
      const box = { x: p.x * toOverlay, y: p.y * toOverlay };
      const gauge = { x: (p.width * toOverlay) / p.bg_width, y: (p.height * toOverlay) / p.bg_height };
      g.strokeStyle = '#ff40ff';
      g.lineWidth = line;
      g.setLineDash([3 * line, 3 * line]);
      const o = element.outline;
      strokeRect(g, box.x + o.x * gauge.x, box.y + o.y * gauge.y, o.width * gauge.x, o.height * gauge.y, line);
      g.setLineDash([]);
    }
  }
}

// The selected placement's elements, each in the rectangle it shows in.
function drawOutlines(g, inspected, box, gauge, line) {
  g.strokeStyle = 'rgba(255, 255, 255, 0.55)';
  g.lineWidth = line;
  g.setLineDash([2 * line, 2 * line]);
  for (const element of inspected.elements) {
    const o = element.outline;
    if (!o || element.index === 0) continue;
    strokeRect(g, box.x + o.x * gauge.x, box.y + o.y * gauge.y, o.width * gauge.x, o.height * gauge.y, line);
  }
  g.setLineDash([]);
}

// A rectangle's outline inside its edge, on whole pixels.
function strokeRect(g, x, y, w, h, width) {
  const half = width / 2;
  g.strokeRect(Math.round(x) + half, Math.round(y) + half, Math.max(0, Math.round(w) - width), Math.max(0, Math.round(h) - width));
}

// The gauge's name and id in the box's top-left corner, cut to its width.
function label(g, box, lines, font, selected) {
  const pad = Math.max(2, Math.round(font / 5));
  const room = box.w - 2 * pad;
  if (room < font * 2 || box.h < font * 2) return;
  const texts = lines.map((text) => fit(g, text, room));
  const width = Math.max(...texts.map((text) => g.measureText(text).width)) + 2 * pad;
  const height = texts.length * (font + pad) + pad;
  g.fillStyle = selected ? 'rgba(255, 255, 255, 0.85)' : 'rgba(20, 20, 20, 0.72)';
  g.fillRect(Math.round(box.x) + 1, Math.round(box.y) + 1, Math.ceil(width), Math.ceil(height));
  g.fillStyle = selected ? '#111' : boxColour;
  texts.forEach((text, i) => g.fillText(text, Math.round(box.x) + 1 + pad, Math.round(box.y) + 1 + pad + i * (font + pad)));
}
function fit(g, text, room) {
  if (g.measureText(text).width <= room) return text;
  while (text.length > 1 && g.measureText(`${text}…`).width > room) text = text.slice(0, -1);
  return `${text}…`;
}

// ---- the pointer ----

// The window pixel under a pointer event, the panel pixel, and the
// placement and gauge pixel there.
function pointerAt(win, event) {
  const { px, py } = windowPixel(win, event);
  const placement = placementAt(win, px, py);
  if (!placement) return { win, px, py, placement: null };
  const { x: gx, y: gy } = gaugePixel(placement, px, py);
  return { win, px, py, placement, gx, gy };
}

function onPointerMove(event) {
  if (!overlay.on) return;
  const element = event.target.closest('.window');
  const win = element && state.windows.get(Number(element.dataset.window));
  if (!win || event.target !== win.canvas) { overlay.pointer = null; showReadout(); return; }
  overlay.pointer = pointerAt(win, event);
  // The legend and readout step aside from under the pointer.
  const info = $('overlay-info');
  const box = info.getBoundingClientRect();
  if (event.clientY > box.top - 30 && (info.classList.contains('right') ? event.clientX > box.left - 30 : event.clientX < box.right + 30))
    info.classList.toggle('right');
  showReadout();
  // Asked once the pointer rests a moment: a question sent with every move
  // would stand before a click's own commands at the server.
  clearTimeout(overlay.askTimer);
  overlay.askTimer = setTimeout(askUnder, 40);
}

// One element-at-point question at a time; the pointer's latest place wins.
async function askUnder() {
  if (overlay.asking) { overlay.askAgain = true; return; }
  const at = overlay.pointer;
  if (!at || !at.placement) {
    if (overlay.under) { overlay.under = null; drawAll(); }
    return;
  }
  overlay.asking = true;
  const reply = await command({ cmd: 'inspect', id: at.placement.id, x: at.gx, y: at.gy });
  overlay.asking = false;
  if (reply.ok) {
    overlay.inspected.set(reply.id, reply);
    overlay.under = { id: reply.id, ...reply.at };
    if (reply.id === overlay.selected) showInspected(reply);
    showReadout();
    draw(at.win);
  }
  if (overlay.askAgain) {
    overlay.askAgain = false;
    askUnder();
  }
}

// The readout under the legend: panel pixel, placement and gauge pixel,
// the element and the mouse area there.
function showReadout() {
  const out = $('overlay-readout');
  if (!overlay.on) return;
  const at = overlay.pointer;
  if (!at) { out.textContent = 'point at the panel'; return; }
  const scale = state.layout.scale;
  const lines = [`panel ${Math.floor(at.px / scale)}, ${Math.floor(at.py / scale)}`];
  if (at.placement) {
    lines.push(`${at.placement.gauge} (${at.placement.id}) at ${at.gx}, ${at.gy}`);
    const under = overlay.under;
    const inspected = overlay.inspected.get(at.placement.id);
    if (under && under.id === at.placement.id && inspected && under.element !== null) {
      const element = inspected.elements[under.element];
      lines.push(`element ${element.index} · ${element.kind}${describeVariables(element)}`);
    }
    if (under && under.id === at.placement.id && inspected && under.area !== null) {
      const area = inspected.areas.find((a) => a.index === under.area);
      if (area) lines.push(`mouse area ${area.index} · ${area.cursor}${area.drag ? ' · drag' : ''}${area.repeat ? ' · repeat' : ''}`);
    }
  }
  out.textContent = lines.join('\n');
}

// " · indicated airspeed = 136.2", live from the state messages.
function describeVariables(element) {
  if (!element.variables.length) return '';
  return element.variables.map((v) => ` · ${v.name ?? `token ${v.token}`} = ${formatLive(v)}`).join('');
}

// ---- selection ----

function interceptPress(win, event, at) {
  if (!overlay.on || event.button !== 0) return false;
  const id = at && at.placement ? at.placement.id : null;
  if (id !== null && id === overlay.selected) return false;  // the selected gauge takes its clicks
  select(id);
  return true;
}

function select(id) {
  overlay.selected = id;
  if (id === null) clearInspected();
  else {
    const known = overlay.inspected.get(id);
    if (known) showInspected(known, true);
    refreshSelected();
  }
  drawAll();
}

// The selected placement's elements again with each state message (one
// question at a time).
async function refreshSelected() {
  const id = overlay.selected;
  if (!overlay.on || id === null || overlay.selectedInFlight) { if (overlay.on) showReadout(); return; }
  overlay.selectedInFlight = true;
  const reply = await command({ cmd: 'inspect', id });
  overlay.selectedInFlight = false;
  if (!reply.ok || overlay.selected !== id) return;
  overlay.inspected.set(id, reply);
  showInspected(reply);
  const found = placementOf(id);
  if (found) draw(found.win);
  showReadout();
}

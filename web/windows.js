// The panel's windows: each at its place, opened and closed as the gauges
// toggle them or from the Windows menu, scaled to the browser window and
// drawn by the server at the device's pixel ratio.

import { $, state, onMessage } from './state.js';
import { command } from './connection.js';
import { attachMouse, hideTooltip } from './pointer.js';

export function onLayout(layout) {
  hideTooltip();  // its area may be gone with the old layout
  state.layout = layout;
  const screen = $('screen');
  screen.replaceChildren();
  state.windows.clear();
  const menu = $('windows-menu');
  menu.replaceChildren();
  layout.windows.forEach((info, index) => {
    const element = document.createElement('div');
    element.className = 'window' + (index === 0 ? ' main' : '');
    element.dataset.window = info.number;
    const title = document.createElement('div');
    title.className = 'title';
    title.textContent = info.title || `Window ${info.number}`;
    const close = document.createElement('button');
    close.textContent = '×';
    close.title = 'Close';
    close.onclick = () => command({ cmd: 'window', window: info.number, shown: false });
    title.append(close);
    const canvas = document.createElement('canvas');
    canvas.width = info.width;
    canvas.height = info.height;
    element.append(title, canvas);
    screen.append(element);
    const win = { info, element, canvas, context: canvas.getContext('2d') };
    state.windows.set(info.number, win);
    attachMouse(win);

    const label = document.createElement('label');
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.dataset.window = info.number;
    box.onchange = () => {
      // What the pilot asked for holds until the bench says so (or a
      // moment has passed): a state message already on its way would
      // otherwise take the tick back.
      pendingShown.set(info.number, { shown: box.checked, until: Date.now() + 2000 });
      applyShown();
      command({ cmd: 'window', window: info.number, shown: box.checked });
    };
    label.append(box, ' ', info.title || `Window ${info.number}`);
    menu.append(label);
  });
  applyShown();
  placeWindows();
  const notes = [layout.other_libraries, ...(layout.problems || [])].filter((line) => line);
  $('panel-notes').textContent = notes.length === 0 ? '' :
    layout.problems && layout.problems.length > 0 ? `panel: ${layout.problems.length} note(s)` : 'panel: boxes';
  $('panel-notes').title = notes.join('\n');
}

// The main window fills the screen area keeping its proportions; the
// others sit at their panel position (0..8: rows top to bottom, columns
// left to right) at the same scale. The user's zoom (state.view) enlarges
// the whole and moves it by its offset; the server then draws at the
// zoomed size, so a zoomed panel stays sharp.
export function placeWindows() {
  const layout = state.layout;
  if (!layout || layout.windows.length === 0) return;
  const area = $('screen-area').getBoundingClientRect();
  const main = layout.windows[0];
  const panelWidth = main.width / layout.scale, panelHeight = main.height / layout.scale;
  const fit = Math.max(0.05, Math.min(area.width / panelWidth, area.height / panelHeight));
  state.fit = fit;
  const shown = fit * state.view.zoom;  // CSS pixels per panel pixel
  const screenWidth = panelWidth * shown, screenHeight = panelHeight * shown;
  const screen = $('screen');
  screen.style.width = `${screenWidth}px`;
  screen.style.height = `${screenHeight}px`;
  screen.style.left = `${(area.width - screenWidth) / 2 + state.view.x}px`;
  screen.style.top = `${(area.height - screenHeight) / 2 + state.view.y}px`;
  for (const win of state.windows.values()) {
    const w = (win.info.width / layout.scale) * shown, h = (win.info.height / layout.scale) * shown;
    const column = win.info.position % 3, row = Math.floor(win.info.position / 3);
    const left = win === state.windows.get(main.number) ? 0 : [0, (screenWidth - w) / 2, screenWidth - w][column];
    const top = win === state.windows.get(main.number) ? 0 : [16, (screenHeight - h) / 2, screenHeight - h][row];
    Object.assign(win.element.style, { left: `${left}px`, top: `${top}px`, width: `${w}px`, height: `${h}px` });
  }
  requestScale();
}

// Zooms and moves the panel: zoom 1 with no offset is the fitted panel.
export function setView({ zoom = state.view.zoom, x = state.view.x, y = state.view.y }) {
  state.view = { zoom: Math.min(8, Math.max(1, zoom)), x, y };
  if (state.view.zoom === 1) Object.assign(state.view, { x: 0, y: 0 });
  placeWindows();
}

// Asks the server to draw at the pixels the windows take on this screen.
let scaleTimer = 0;
function requestScale() {
  if (!state.layout || !state.fit) return;
  const pixels = state.fit * state.view.zoom * (window.devicePixelRatio || 1);
  const wanted = Math.min(2, Math.max(0.25, Math.round(pixels * 16) / 16));
  if (Math.abs(wanted - state.layout.scale) < 1 / 32) return;
  clearTimeout(scaleTimer);
  scaleTimer = setTimeout(() => command({ cmd: 'view', scale: wanted }), 250);
}

const pendingShown = new Map();  // window number -> { shown, until }

export function applyShown() {
  for (const [number, win] of state.windows) {
    let shown = !!state.shown[number];
    const pending = pendingShown.get(number);
    if (pending) {
      if (pending.shown === shown || Date.now() > pending.until) pendingShown.delete(number);
      else shown = pending.shown;
    }
    win.element.classList.toggle('hidden', !shown);
    const box = document.querySelector(`#windows-menu input[data-window="${number}"]`);
    if (box) box.checked = shown;
  }
}

export function setupWindows() {
  onMessage('layout', onLayout);
  onMessage('state', (message) => {
    state.shown = message.windows;
    applyShown();
  });
  window.addEventListener('resize', placeWindows);
}

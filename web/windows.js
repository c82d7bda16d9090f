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
  const before = new Map(state.windows);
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
    // Until the server's first frame at the new size, the window shows its
    // last picture stretched, not a blank (a zoom or a new scale would
    // otherwise flash the panel black for a frame's time).
    const old = before.get(info.number);
    if (old && old.pixels) win.context.drawImage(old.canvas, 0, 0, canvas.width, canvas.height);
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
//
// Pixel for pixel: the server draws at `viewScale` canvas pixels a panel
// pixel and each canvas pixel takes `blowUp` whole device pixels, so a
// canvas is not resampled by the browser (only a zoom beyond what the
// server draws, by no whole factor, is smoothed), and the windows sit on
// whole device pixels. Near a whole number of device pixels a panel pixel the
// scale snaps to it (the gauges' art drawn unfiltered); 1:1
// (state.view.oneToOne) is one device pixel a panel pixel, the panel then
// scrolled by the offset where it is larger than the screen area.
export function placeWindows() {
  const layout = state.layout;
  if (!layout || layout.windows.length === 0) return;
  const areaElement = $('screen-area');
  const area = areaElement.getBoundingClientRect();
  const ratio = window.devicePixelRatio || 1;
  const main = layout.windows[0];
  const panelWidth = main.width / layout.scale, panelHeight = main.height / layout.scale;
  const fit = Math.max(0.05, Math.min(area.width / panelWidth, area.height / panelHeight));
  state.fit = fit;
  const { viewScale, blowUp } = deviceScale(fit, ratio);
  state.viewScale = viewScale;
  state.blowUp = blowUp;
  const shown = (viewScale * blowUp) / ratio;  // CSS pixels per panel pixel
  state.shownScale = shown;
  const screenWidth = panelWidth * shown, screenHeight = panelHeight * shown;
  if (state.view.oneToOne) clampOffset(area, screenWidth, screenHeight);
  const onDevice = (css) => Math.round(css * ratio) / ratio;
  const screen = $('screen');
  screen.style.width = `${screenWidth}px`;
  screen.style.height = `${screenHeight}px`;
  // The screen's corner on a whole device pixel of the page, not only of the area.
  const left = onDevice(area.left + (area.width - screenWidth) / 2 + state.view.x) - area.left;
  const top = onDevice(area.top + (area.height - screenHeight) / 2 + state.view.y) - area.top;
  screen.style.left = `${left}px`;
  screen.style.top = `${top}px`;
  // Pixelated once the server draws at the scale asked: each canvas pixel
  // then covers whole device pixels.
  screen.classList.toggle('pixelated', Math.abs(layout.scale - viewScale) < 1e-9 && Number.isInteger(blowUp));
  for (const win of state.windows.values()) {
    // The canvas' pixels at whole device pixels each, once the server draws at viewScale.
    const w = (win.info.width / layout.scale) * shown, h = (win.info.height / layout.scale) * shown;
    const column = win.info.position % 3, row = Math.floor(win.info.position / 3);
    const isMain = win === state.windows.get(main.number);
    const x = isMain ? 0 : onDevice([0, (screenWidth - w) / 2, screenWidth - w][column]);
    const y = isMain ? 0 : onDevice([16, (screenHeight - h) / 2, screenHeight - h][row]);
    Object.assign(win.element.style, { left: `${x}px`, top: `${y}px`, width: `${w}px`, height: `${h}px` });
  }
  for (const listener of placedListeners) listener();
  requestScale();
}

// The server's scale (canvas pixels a panel pixel, a multiple of 1/16 from
// 0.25 to 2, as it draws) and the whole device pixels each canvas pixel
// takes, for the fit and the user's view.
function deviceScale(fit, ratio) {
  let wanted;  // device pixels a panel pixel
  if (state.view.oneToOne) {
    wanted = 1;
  } else {
    const asked = fit * state.view.zoom * ratio;
    const whole = Math.round(asked);
    // Snapped to a whole factor when close; at the fitted size never
    // larger than fits.
    const near = state.view.zoom === 1 ? asked - Math.floor(asked) < 0.1 && asked >= 1 : Math.abs(asked - whole) < 0.06 && whole >= 1;
    if (near) wanted = state.view.zoom === 1 ? Math.floor(asked) : whole;
    else wanted = Math.max(1 / 16, Math.floor(asked * 16) / 16);
  }
  if (wanted <= 2) return { viewScale: Math.max(0.25, wanted), blowUp: wanted < 0.25 ? wanted / 0.25 : 1 };
  // Beyond the server's 2: a whole factor blows the panel's own pixels up
  // as blocks; any other is the server's 2 scaled smoothly.
  if (Number.isInteger(wanted)) return { viewScale: 1, blowUp: wanted };
  return { viewScale: 2, blowUp: wanted / 2 };
}

// A panel larger than the area scrolls as far as its edges, no further; a
// smaller one stays in the middle.
function clampOffset(area, width, height) {
  const reachX = Math.max(0, (width - area.width) / 2), reachY = Math.max(0, (height - area.height) / 2);
  state.view.x = Math.min(reachX, Math.max(-reachX, state.view.x));
  state.view.y = Math.min(reachY, Math.max(-reachY, state.view.y));
}

// Called after each placing of the windows (the overlay follows them).
const placedListeners = [];
export function onPlaced(listener) { placedListeners.push(listener); }

// Zooms and moves the panel: zoom 1 with no offset is the fitted panel;
// oneToOne draws one panel pixel on one device pixel (the zoom then
// stands aside). A zoom given without oneToOne leaves 1:1.
export function setView(options = {}) {
  const { zoom = state.view.zoom, x = state.view.x, y = state.view.y } = options;
  const oneToOne = options.oneToOne ?? ('zoom' in options ? false : state.view.oneToOne);
  state.view = { zoom: Math.min(8, Math.max(1, zoom)), x, y, oneToOne: !!oneToOne };
  if (state.view.zoom === 1 && !state.view.oneToOne) Object.assign(state.view, { x: 0, y: 0 });
  placeWindows();
}

// Asks the server to draw at the pixels the windows take on this screen.
let scaleTimer = 0;
function requestScale() {
  if (!state.layout || !state.viewScale) return;
  const wanted = state.viewScale;
  clearTimeout(scaleTimer);
  if (Math.abs(wanted - state.layout.scale) < 1 / 32) return;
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
  // At 1:1 the wheel scrolls a panel larger than the screen area (a pinch,
  // which comes as a wheel with Ctrl, is left alone).
  $('screen-area').addEventListener('wheel', (event) => {
    if (!state.view.oneToOne || event.ctrlKey) return;
    event.preventDefault();
    const dx = event.shiftKey && !event.deltaX ? event.deltaY : event.deltaX;
    const dy = event.shiftKey && !event.deltaX ? 0 : event.deltaY;
    setView({ x: state.view.x - dx, y: state.view.y - dy });
  }, { passive: false });
}

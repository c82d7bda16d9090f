// The side panel folds away with the bar's Side panel button: beside the
// panel on a wide screen with a mouse, where the fold is remembered
// (localStorage); a drawer sliding over the panel on a touch or narrow
// screen, closed at each start there (the panel comes first). The windows
// are placed again whenever the screen area changes size.

import { $ } from './state.js';
import { placeWindows } from './windows.js';

const drawerScreens = matchMedia('(pointer: coarse), (max-width: 900px)');
const foldKey = 'kestrovan.sidePanelFolded';

function remembered() {
  try { return localStorage.getItem(foldKey) === '1'; } catch { return false; }
}

function show(open) {
  document.body.classList.toggle('side-closed', !open);
  const button = $('side-toggle');
  button.classList.toggle('on', open);
  button.setAttribute('aria-expanded', String(open));
  button.title = open ? 'Fold the side panel away' : 'Show the side panel: variables, what you hold, events, failures';
  $('side').inert = !open;  // folded away, its fields take no focus
}

export function setSideOpen(open) {
  show(open);
  if (!drawerScreens.matches) {
    try { localStorage.setItem(foldKey, open ? '0' : '1'); } catch {}  // private mode: not remembered
  }
}

function fitScreen() {
  document.body.classList.toggle('drawer', drawerScreens.matches);
  show(!drawerScreens.matches && !remembered());
}

export function setupSideFold() {
  fitScreen();
  drawerScreens.addEventListener('change', fitScreen);
  $('side-toggle').onclick = () => setSideOpen(document.body.classList.contains('side-closed'));
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && drawerScreens.matches) show(false);
  });
  new ResizeObserver(() => placeWindows()).observe($('screen-area'));
}

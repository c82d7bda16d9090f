// On a touch or narrow screen the bar stays one row: what a pilot reaches
// for keeps its place (windows, pause, lights, sound, the side panel, the
// flight's time); what is seldom used there (single step, record and
// replay, the designer's overlay and 1:1, the volume, the figures and the
// panel's notes) moves into the More menu, and back when the screen
// widens. Each keeps its element, so its handlers and shortcuts hold.

import { $ } from './state.js';

const compactScreens = matchMedia('(pointer: coarse), (max-width: 1279px)');
const seldom = ['step', 'record', 'replay-label', 'overlay', 'one-to-one', 'volume', 'fps', 'panel-notes'];
const homes = new Map();  // id -> the comment left where it sits in the bar

function arrange() {
  const compact = compactScreens.matches;
  document.body.classList.toggle('compact-bar', compact);
  const menu = $('more-menu');
  for (const id of seldom) {
    const element = $(id);
    if (!element) continue;
    if (!homes.has(id)) {
      const home = document.createComment(id);
      element.before(home);
      homes.set(id, home);
    }
    if (compact) menu.append(element);
    else homes.get(id).after(element);
  }
}

export function setupCompactBar() {
  arrange();
  compactScreens.addEventListener('change', arrange);
  // A button of the menu acts and closes it; its sliders stay.
  $('more-menu').addEventListener('click', (event) => {
    if (event.target.closest('button, label.button') && !$('more-menu').hidden) $('more-button').click();
  });
}

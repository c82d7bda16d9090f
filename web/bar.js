// The bar over the panel: pause and single step, day/night with the
// instrument lighting's dimmer and the flood light, recording what the pilot
// sets, clicks and fails as a timeline file the browser saves and replaying
// such a file, the Windows menu, the FlightGear feed's health, the flight's
// time and the frame rate; 1:1 zoom; the keyboard's shortcuts.

import { $, state, onMessage } from './state.js';
import { command } from './connection.js';
import { sound, startSound, setVolume } from './sound.js';
import { setView, onPlaced } from './windows.js';

// serve --feed: FlightGear's lines, or what is wrong with them.
function showFeed(feed) {
  const bar = $('feed');
  bar.hidden = !feed;
  if (!feed) return;
  const age = feed.seconds_since_line === null ? 'no line yet' : `last ${feed.seconds_since_line.toFixed(1)} s ago`;
  bar.textContent = `FlightGear ${feed.lines_per_second} lines/s · ${age} · ${feed.bad_lines} unreadable` +
    (feed.trouble ? ` — ${feed.trouble}` : '');
  bar.classList.toggle('trouble', feed.trouble !== '');
}

// The bar's part of each state message: pause, lighting, recording, the
// feed, the flight's time.
function showState(message) {
  state.paused = message.paused;
  state.night = message.night;
  state.instruments = message.instruments;
  $('pause').textContent = message.paused ? 'Run' : 'Pause';
  $('pause').classList.toggle('on', message.paused);
  $('step').disabled = !message.paused;
  $('lighting').textContent = message.night ? 'Day' : 'Night';
  // At night the knobs follow the cockpit (a flight may key the panel
  // lights); by day they keep what the user set for the night to come.
  for (const id of ['instruments', 'flood']) {
    const knob = $(id);
    knob.parentElement.classList.toggle('idle', !message.night);
    if (message.night && document.activeElement !== knob && message[id] !== undefined)
      knob.value = Math.round(message[id] * 64);
  }
  state.recording = message.recording;
  if (message.notice !== undefined) $('notice').textContent = message.notice;
  showFeed(message.feed);
  $('record').textContent = message.recording ? 'Stop and save' : 'Record';
  $('record').classList.toggle('on', message.recording);
  const done = message.flight_done ? ' (flight ended)' : '';
  // A timeline's own time (a seek moves it; the timeline bar has its cycle).
  $('time').textContent = message.waiting ? `t 0.0 s — starts when the first page connects · ${message.flight}`
    : message.flight_cycles > 0 ? `t ${(Math.max(0, message.flight_cycle) / 18).toFixed(1)} s · ${message.flight}${done}`
    : `t ${message.time_s.toFixed(1)} s · cycle ${message.cycle} · ${message.flight}${done}`;
}

export function setupBar() {
  $('pause').onclick = () => command({ cmd: 'pause', paused: !state.paused });
  $('step').onclick = () => command({ cmd: 'step' });
  // Night comes with the instrument lighting at the knob's level.
  $('lighting').onclick = () => command(state.night
    ? { cmd: 'lighting', night: false }
    : { cmd: 'lighting', night: true, instruments: $('instruments').value / 64, flood: $('flood').value / 64 });
  $('instruments').oninput = () => command({ cmd: 'lighting', instruments: $('instruments').value / 64 });
  $('flood').oninput = () => command({ cmd: 'lighting', flood: $('flood').value / 64 });
  // A recording becomes a timeline file the browser saves; play or Replay
  // flies it again.
  $('record').onclick = async () => {
    const reply = await command({ cmd: 'record', on: !state.recording });
    if (!reply.ok || !reply.timeline) return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([reply.timeline], { type: 'application/json' }));
    link.download = 'cockpit.flight.json';
    link.click();
    URL.revokeObjectURL(link.href);
  };
  $('replay').onchange = async () => {
    const file = $('replay').files[0];
    if (!file) return;
    const reply = await command({ cmd: 'replay', timeline: await file.text() });
    if (!reply.ok) alert(`Replay: ${reply.error}`);
    $('replay').value = '';
  };
  $('mute').onclick = () => {
    if (!sound.context) startSound();
    else sound.muted = !sound.muted;
    setVolume();
  };
  $('volume').oninput = setVolume;
  // The bar's menus (Windows, Lights, More on a small screen): one open
  // at a time, closed on Escape and on a press outside them.
  const menus = [['windows-button', 'windows-menu'], ['lights-button', 'lights-menu'], ['more-button', 'more-menu']];
  const showMenu = (menu, open) => {
    for (const [buttonId, menuId] of menus) {
      const shown = open && menuId === menu;
      $(menuId).hidden = !shown;
      $(buttonId).setAttribute('aria-expanded', String(shown));
    }
  };
  for (const [buttonId, menuId] of menus) $(buttonId).onclick = () => showMenu(menuId, $(menuId).hidden);
  document.addEventListener('pointerdown', (event) => {
    const inside = event.target.closest('.menu');
    for (const [, menuId] of menus)
      if (!$(menuId).hidden && (!inside || !inside.contains($(menuId)))) showMenu(menuId, false);
  });
  $('one-to-one').onclick = () => setView(state.view.oneToOne ? { zoom: 1, x: 0, y: 0 } : { oneToOne: true, x: 0, y: 0 });
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') showMenu(null, false);
    if (event.target.tagName === 'INPUT' || event.ctrlKey || event.metaKey || event.altKey) return;
    if (event.key === ' ') { event.preventDefault(); $('pause').click(); }
    if (event.key === '.' && state.paused) $('step').click();
    if (event.key === '1') $('one-to-one').click();
  });
  document.addEventListener('pointerdown', startSound, { once: true });
  // Frames received and page repaints, each a second.
  let lastFrames = 0, paints = 0;
  const paint = () => { paints++; requestAnimationFrame(paint); };
  requestAnimationFrame(paint);
  setInterval(() => {
    state.stats.fps = state.framesShown - lastFrames;
    state.stats.paints = paints;
    lastFrames = state.framesShown;
    paints = 0;
    $('fps').textContent = `${state.stats.fps} f/s · ${state.stats.paints} p/s`;
  }, 1000);
  onPlaced(() => {
    $('one-to-one').classList.toggle('on', state.view.oneToOne);
    $('one-to-one').setAttribute('aria-pressed', String(state.view.oneToOne));
  });
  onMessage('state', showState);
}

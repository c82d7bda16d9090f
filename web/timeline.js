// The timeline bar of a timeline flight, under the panel: play and pause
// (the update cycle's pause, as the bar's button), restart, a seek slider
// with the expectations marked on it (grey until the flight reaches them,
// then green or red), the speed from ×¼ to ×4, the flight's time, the list
// of expectations with why the failing ones failed, and, after a Replay,
// the way back to the flight serve began with.
//
// The slider seeks when it is let go: a seek back flies the flight again
// from cycle 0, which holds the update cycle for every page while it runs,
// so one seek per drag; while dragging, the time under the cursor is shown.

import { $, state } from './state.js';
import { command } from './connection.js';
import { placeWindows } from './windows.js';

const speeds = [[0.25, '×¼'], [0.5, '×½'], [1, '×1'], [2, '×2'], [4, '×4']];
const timeline = {
  cycles: 0,           // the flight's length in cycles; 0: no timeline flight
  cycle: -1,           // the cycle shown (-1 before the first)
  expectations: [],    // as the state message last gave them
  dragging: false,
  done: false,
};
state.timeline = timeline;  // for tests

const seconds = (cycle) => (Math.max(0, cycle) / 18).toFixed(1);

function element(tag, properties = {}, ...children) {
  const made = Object.assign(document.createElement(tag), properties);
  made.append(...children);
  return made;
}

export function setupTimeline() {
  const strip = element('div', { id: 'timeline', hidden: true });
  const play = element('button', { id: 'tl-play', title: 'Play or pause the flight (space)' }, '▶');
  const restart = element('button', { id: 'tl-restart', title: 'The flight from its start; what you hold is let go' }, 'Restart');
  const seek = element('input', { id: 'tl-seek', type: 'range', min: 0, max: 0, step: 1, value: 0,
    title: 'Drag to a moment of the flight: it is shown when you let go' });
  const marks = element('div', { id: 'tl-marks' });
  const track = element('div', { id: 'tl-track' }, marks, seek);
  const time = element('span', { id: 'tl-time' }, 't 0.0 s');
  const speed = element('select', { id: 'tl-speed', title: 'How fast the flight goes' },
    ...speeds.map(([value, label]) => element('option', { value, textContent: label })));
  const results = element('button', { id: 'tl-results', title: 'The flight\'s expectations: which held, which failed and why' });
  const served = element('button', { id: 'tl-served', hidden: true });
  const list = element('div', { id: 'tl-list', hidden: true });
  strip.append(play, restart, track, time, speed, results, served, list);
  document.querySelector('main').after(strip);

  play.onclick = async () => {
    // At the end, play flies it again.
    if (timeline.done) await command({ cmd: 'restart' });
    command({ cmd: 'pause', paused: timeline.done ? false : !state.paused });
  };
  restart.onclick = () => command({ cmd: 'restart' });
  seek.addEventListener('pointerdown', () => { timeline.dragging = true; });
  seek.oninput = () => {
    timeline.dragging = true;
    time.textContent = `→ t ${seconds(Number(seek.value))} s · cycle ${seek.value}`;
  };
  seek.onchange = async () => {
    const cycle = Number(seek.value);
    state.seekSent = performance.now();
    await command({ cmd: 'seek', cycle });
    timeline.dragging = false;
  };
  // A press that did not move the thumb ends the drag too.
  seek.addEventListener('pointerup', () => setTimeout(() => { if (!seek.matches(':active')) timeline.dragging = false; }, 0));
  speed.onchange = () => command({ cmd: 'speed', speed: Number(speed.value) });
  results.onclick = () => { list.hidden = !list.hidden; };
  served.onclick = () => command({ cmd: 'replay', served: true });
  document.addEventListener('keydown', (event) => { if (event.key === 'Escape') list.hidden = true; });
  document.addEventListener('pointerdown', (event) => {
    if (!list.hidden && !event.target.closest('#tl-list, #tl-results')) list.hidden = true;
  });
}

// The marks on the slider: one per cycle with expectations, coloured by the
// worst of them (failed, then not reached, then held).
function showMarks() {
  const marks = $('tl-marks');
  marks.replaceChildren();
  const last = Math.max(1, timeline.cycles - 1);
  const byCycle = new Map();
  for (const expectation of timeline.expectations) {
    if (!byCycle.has(expectation.at)) byCycle.set(expectation.at, []);
    byCycle.get(expectation.at).push(expectation);
  }
  for (const [at, group] of byCycle) {
    const status = group.some((e) => e.status === 'failed') ? 'failed'
      : group.some((e) => e.status === 'pending') ? 'pending' : 'held';
    const mark = element('span', { className: `mark ${status}` });
    mark.dataset.at = at;
    mark.style.setProperty('--at', at / last);
    mark.title = group.map((e) => `t ${seconds(e.at)} s: ${e.note || e.text} — ${e.status}`).join('\n');
    marks.append(mark);
  }
}

function showList() {
  const list = $('tl-list');
  list.replaceChildren(element('div', { className: 'head' },
    'Expectations — click one to see its moment'));
  for (const expectation of timeline.expectations) {
    const sign = { held: '✓', failed: '✗', pending: '·' }[expectation.status];
    const row = element('div', { className: `row ${expectation.status}`, title: `Seek to cycle ${expectation.at}` },
      element('span', { className: 'sign' }, sign),
      element('span', { className: 'at' }, `${seconds(expectation.at)} s`),
      element('span', { className: 'what' }, expectation.note ? `${expectation.note} — ${expectation.text}` : expectation.text));
    if (expectation.status === 'failed') row.append(element('div', { className: 'why' }, expectation.why));
    row.onclick = () => command({ cmd: 'seek', cycle: expectation.at });
    list.append(row);
  }
  const count = (status) => timeline.expectations.filter((e) => e.status === status).length;
  const failed = count('failed');
  $('tl-results').textContent = timeline.expectations.length === 0 ? 'No checks'
    : `Checks ✓ ${count('held')} ✗ ${failed} · ${count('pending')}`;
  $('tl-results').classList.toggle('failed', failed > 0);
}

// The timeline's part of each state message.
export function onTimelineState(message) {
  const strip = $('timeline');
  const cycles = message.flight_cycles || 0;
  if (strip.hidden !== (cycles === 0)) {
    strip.hidden = cycles === 0;
    placeWindows();  // the screen area changed height
  }
  if (cycles === 0) return;
  const changedFlight = cycles !== timeline.cycles;
  timeline.cycles = cycles;
  timeline.cycle = message.flight_cycle;
  timeline.done = message.flight_done;
  const seek = $('tl-seek');
  seek.max = cycles - 1;
  if (!timeline.dragging) {
    seek.value = Math.max(0, timeline.cycle);
    $('tl-time').textContent = message.waiting
      ? 't 0.0 s — waiting: the flight starts when the first page connects'
      : `t ${seconds(timeline.cycle)} / ${seconds(cycles)} s · cycle ${Math.max(0, timeline.cycle)}`;
  }
  $('tl-play').textContent = timeline.done ? '↻' : message.paused ? '▶' : '❚❚';
  $('tl-play').title = timeline.done ? 'Fly it again from the start' : message.paused ? 'Play the flight (space)' : 'Pause the flight (space)';
  const speed = $('tl-speed');
  if (document.activeElement !== speed) speed.value = String(message.speed);
  const served = $('tl-served');
  served.hidden = !message.replaying;
  served.textContent = `↩ ${message.served_flight === 'demo' ? 'demo motion' : message.served_flight}`;
  served.title = `Back to the flight serve began with (${message.served_flight}), from its start`;
  // Every expectation at a (re)start and in a welcome; then the results
  // reached since the last state message.
  if (message.expectations) timeline.expectations = message.expectations;
  for (const reached of message.expectations_reached || []) {
    const expectation = timeline.expectations[reached.index];
    if (expectation) Object.assign(expectation, { status: reached.status, why: reached.why });
  }
  if (message.expectations || message.expectations_reached || changedFlight) {
    showMarks();
    showList();
  }
}

// The side panel: variables by catalogue name with live values (click a
// value to set it); what the pilot set or moved with a control, held
// against the flight and the feed, with a release button each and "release
// all"; the key events and window toggles as they come; failure switches
// per system.

import { $, state, onMessage } from './state.js';
import { command } from './connection.js';

// The side panel's part of each state message.
function showState(message) {
  for (const [token, value] of Object.entries(message.values)) {
    state.values.set(Number(token), value);
    const cell = state.rows.get(Number(token));
    if (cell && !cell.querySelector('input')) cell.textContent = formatValue(Number(token), value);
  }
  if (message.held) showHeld(message.held);
  for (const event of message.events) logEvent(message.time_s, event);
  for (const ident of message.toggles) logToggle(message.time_s, ident);
  if (message.failed) showFailures(message.failed);
}

export function formatValue(token, value) {
  if (value === null || value === undefined) return '—';
  const info = state.catalogue.find((entry) => entry.token === token);
  if (info && info.kind === 'flag' && /BCD|4-bit digits/.test(info.unit)) return `0x${(value >>> 0).toString(16)}`;
  if (Number.isInteger(value)) return String(value);
  return Math.abs(value) >= 1000 ? value.toFixed(1) : value.toPrecision(5).replace(/\.?0+$/, '');
}

export async function loadCatalogue() {
  const reply = await command({ cmd: 'variables' });
  if (!reply.ok) return;
  state.catalogue = reply.variables;
  const body = $('variables').tBodies[0];
  body.replaceChildren();
  state.rows.clear();
  for (const info of reply.variables) {
    const row = body.insertRow();
    row.dataset.search = `${info.name} ${info.token} ${info.unit}`.toLowerCase();
    row.dataset.token = info.token;
    row.insertCell().textContent = info.name;
    const cell = row.insertCell();
    cell.className = 'value';
    cell.title = `token ${info.token} (${info.kind}); click to set`;
    cell.textContent = formatValue(info.token, state.values.get(info.token));
    // On the press: a value the flight rewrites each cycle may not get a
    // click (the release can land elsewhere as the side panel redraws).
    // The press's own focus change is stopped, so the field keeps it.
    cell.onmousedown = (event) => { event.preventDefault(); editValue(info, cell, row); };
    const unit = row.insertCell();
    unit.className = 'unit';
    unit.textContent = info.unit;
    state.rows.set(info.token, cell);
  }
  filterVariables();
  const held = state.held;  // named and marked now that the rows are there
  state.held = [];
  showHeld(held);
}

function editValue(info, cell, row) {
  if (state.viewOnly || cell.querySelector('input')) return;
  const input = document.createElement('input');
  input.value = state.values.get(info.token) ?? 0;
  cell.replaceChildren(input);
  input.focus();
  input.select();
  const why = document.createElement('div');
  why.className = 'why';
  const refuse = (text) => {
    why.textContent = text;
    if (!why.isConnected) cell.append(why);
    input.classList.add('invalid');
    input.focus();
  };
  const finish = async (apply) => {
    if (apply) {
      const text = input.value.trim();
      const value = /^0x[0-9a-f]+$/i.test(text) ? parseInt(text, 16) : Number(text);
      if (text === '' || !Number.isFinite(value))
        return refuse(`"${text}" is not a number (e.g. 250, -3.5 or 0x1800); Escape keeps the value`);
      const reply = await command({ cmd: 'set', vars: { [info.name]: value } });
      if (!reply.ok) return refuse(reply.error || 'not set');
      state.values.set(info.token, value);
    }
    cell.textContent = formatValue(info.token, state.values.get(info.token));
  };
  input.onkeydown = (event) => {
    if (event.key === 'Enter') finish(true);
    if (event.key === 'Escape') finish(false);
  };
  input.onblur = () => { if (cell.contains(input)) finish(false); };
}

// The held list: rebuilt when what is held changes, its values kept live.
function showHeld(held) {
  const changed = held.length !== state.held.length || held.some((token, i) => token !== state.held[i]);
  if (changed) {
    for (const token of state.held) state.rows.get(token)?.parentElement.classList.remove('held');
    state.held = held;
    const list = $('held-list');
    list.replaceChildren();
    for (const token of held) {
      state.rows.get(token)?.parentElement.classList.add('held');
      const info = state.catalogue.find((entry) => entry.token === token);
      const item = document.createElement('li');
      item.dataset.token = token;
      const name = document.createElement('span');
      name.className = 'name';
      name.textContent = info ? info.name : `token ${token}`;
      const value = document.createElement('span');
      value.className = 'value';
      const release = document.createElement('button');
      release.textContent = 'Release';
      release.title = 'Let the flight and the feed move it again';
      release.onclick = () => command({ cmd: 'release', vars: [token] });
      item.append(name, value, release);
      list.append(item);
    }
    $('held').hidden = held.length === 0;
  }
  for (const item of $('held-list').children) {
    const token = Number(item.dataset.token);
    item.querySelector('.value').textContent = formatValue(token, state.values.get(token));
  }
}

function filterVariables() {
  const words = $('filter').value.toLowerCase().split(/\s+/).filter(Boolean);
  for (const row of $('variables').tBodies[0].rows)
    row.hidden = !words.every((word) => row.dataset.search.includes(word));
}

// A line like the one before it only counts up (gauges that send every cycle).
let lastLine = null;
function logLine(text, className, key) {
  state.eventLog.push(text);
  state.eventLines++;
  if (key && lastLine && lastLine.key === key && lastLine.item.isConnected) {
    lastLine.count++;
    lastLine.item.textContent = `${text}  ×${lastLine.count}`;
    if (state.eventLog.length > 500) state.eventLog.shift();
    return;
  }
  if (state.eventLog.length > 500) state.eventLog.shift();
  const item = document.createElement('li');
  item.textContent = text;
  if (className) item.className = className;
  const list = $('events');
  list.prepend(item);
  lastLine = { key, item, count: 1 };
  while (list.children.length > 300) list.lastChild.remove();
}
function logEvent(time, event) {
  logLine(`${time.toFixed(1)} s  event ${event.event}${event.name ? ' ' + event.name : ''}  value ${event.value}`, '', `${event.event}:${event.value}`);
}
function logToggle(time, ident) {
  const win = state.layout && state.layout.windows.find((w) => w.ident === ident);
  logLine(`${time.toFixed(1)} s  window toggle ${ident}${win ? ' (' + win.title + ')' : ''}`, 'toggle');
}

function showFailures(systems) {
  const list = $('failures');
  list.replaceChildren();
  for (const system of systems) {
    const item = document.createElement('li');
    const label = document.createElement('label');
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.checked = system.failed;
    box.dataset.system = system.system;
    box.onchange = async () => {
      const reply = await command({ cmd: 'fail', system: system.system, failed: box.checked });
      if (!reply.ok) box.checked = !box.checked;
    };
    label.append(box, ` ${system.system} — ${system.name ?? 'a system the bench does not name'} failed`);
    const gauges = [...new Set(system.placements.map(gaugeOf))];
    const detail = document.createElement('small');
    detail.textContent = gauges.join(', ');
    item.append(label, detail);
    list.append(item);
  }
}
function gaugeOf(id) {
  for (const win of state.windows.values()) {
    const placement = win.info.placements.find((p) => p.id === id);
    if (placement) return placement.gauge;
  }
  return id;
}

export function setupSidePanel() {
  $('filter').oninput = filterVariables;
  $('release-all').onclick = () => command({ cmd: 'release', all: true });
  $('clear-events').onclick = () => $('events').replaceChildren();
  for (const button of document.querySelectorAll('#side nav button')) {
    button.onclick = () => {
      for (const other of document.querySelectorAll('#side nav button')) other.classList.toggle('selected', other === button);
      for (const tab of document.querySelectorAll('.tab')) tab.hidden = tab.id !== `tab-${button.dataset.tab}`;
    };
  }
  onMessage('state', showState);
}

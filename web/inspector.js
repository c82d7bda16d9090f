// The Inspect tab of the side panel: the placement the overlay selected,
// its elements in chain order (index, kind, the variables each reads, what
// it shows), their values kept live as the inspect replies come with the
// state messages.

import { $, state } from './state.js';
import { formatValue } from './side_panel.js';

let shownId = null;
const rows = new Map();  // element index -> { variables, shows, row }

// `open` brings the tab to the front (a new selection).
export function showInspected(reply, open = false) {
  if (reply.id !== shownId) build(reply);
  for (const element of reply.elements) {
    const row = rows.get(element.index);
    if (!row) continue;
    row.variables.textContent = element.variables.length
      ? element.variables.map((v) => `${v.name ?? `token ${v.token}`} = ${formatLive(v)}`).join('\n')
      : '—';
    row.shows.textContent = shows(element);
    row.row.classList.toggle('hidden-element', element.hidden);
  }
  if (open) document.querySelector('#side nav button[data-tab="inspect"]').click();
}

export function clearInspected() {
  shownId = null;
  rows.clear();
  $('inspect-head').textContent = 'With the overlay on (o), click a gauge to see its elements here.';
  $('inspect-elements').tBodies[0].replaceChildren();
}

function build(reply) {
  shownId = reply.id;
  rows.clear();
  let where = '';
  for (const win of state.windows.values()) {
    const p = win.info.placements.find((q) => q.id === reply.id);
    // Drawn at the view's scale: back in panel pixels, within a pixel
    // unless drawn at 1.
    const scale = state.layout.scale, about = scale === 1 ? '' : '≈ ';
    if (p) where = ` · window ${win.info.number}, at ${about}${Math.round(p.x / scale)}, ${Math.round(p.y / scale)}, ${Math.round(p.width / scale)} × ${Math.round(p.height / scale)} panel pixels`;
  }
  const size = reply.size ? ` · ${reply.size.width} × ${reply.size.height} gauge pixels` : '';
  const children = reply.areas.filter((a) => a.kind === 'child').length;
  $('inspect-head').textContent = `${reply.gauge} — ${reply.id}${size}${where} · ${reply.elements.length} elements, ${children} mouse areas`;
  const body = $('inspect-elements').tBodies[0];
  body.replaceChildren();
  for (const element of reply.elements) {
    const row = body.insertRow();
    row.dataset.index = element.index;
    row.insertCell().textContent = element.index;
    row.insertCell().textContent = element.kind;
    const variables = row.insertCell();
    variables.className = 'variables';
    const shown = row.insertCell();
    shown.className = 'shows';
    rows.set(element.index, { variables, shows: shown, row });
  }
}

// What an element shows now, in a few characters.
function shows(element) {
  const parts = [];
  if (element.hidden) parts.push('hidden');
  if (element.text !== undefined) parts.push(`"${element.text}"`);
  else if (element.angle !== undefined) parts.push(`${formatNumber(element.value)} (${formatNumber(element.angle)}°)`);
  else if (element.icon_index !== undefined) parts.push(element.icon_index === null ? 'none' : `picture ${element.icon_index}`);
  else if (element.value !== undefined) parts.push(formatNumber(element.value));
  if (element.dx !== undefined && element.dx !== null) parts.push(`dx ${formatNumber(element.dx)}, dy ${formatNumber(element.dy)}`);
  if (element.turn_deg !== undefined) parts.push(`${formatNumber(element.turn_deg)}°`);
  if (parts.length === 0) parts.push(`picture ${element.picture}`);
  return parts.join(' · ');
}
function formatNumber(value) {
  if (value === null || value === undefined) return '—';
  if (Number.isInteger(value)) return String(value);
  return Math.abs(value) >= 1000 ? value.toFixed(1) : value.toPrecision(4).replace(/\.?0+$/, '');
}

// A variable's value as the state messages last gave it (the inspect
// reply's until one has), written as the Variables tab writes it.
export function formatLive(variable) {
  const value = state.values.has(variable.token) ? state.values.get(variable.token) : variable.value;
  return formatValue(variable.token, value);
}

// The push channel: one WebSocket carrying commands and their replies, the
// layout and state messages (handed to their handlers) and the frames;
// reconnects after a second, and tells a server that wants its key from
// one that is down.

import { $, state, dispatch, onMessage } from './state.js';
import { onFrame } from './frames.js';

// A page opened with the view-only key is told so once it connects: it
// watches (the bar says so) and sends the gauges no pointer.
onMessage('access', (message) => {
  state.viewOnly = !!message.view_only;
  $('connection').textContent = state.viewOnly ? 'live · view only' : 'live';
  $('connection').title = state.viewOnly ? 'opened with the view-only key: the panel is shown, the gauges take no clicks' : '';
  // What this page may not do is not offered: the server would refuse it.
  document.body.classList.toggle('view-only', state.viewOnly);
});

export function connect() {
  const socket = new WebSocket(`ws://${location.host}/ws`);
  socket.binaryType = 'arraybuffer';
  state.socket = socket;
  socket.onopen = () => {
    state.needsKey = undefined;
    state.viewOnly = false;
    document.body.classList.remove('view-only');
    $('connection').textContent = 'live';
    $('connection').className = 'on';
  };
  socket.onclose = async () => {
    // A WebSocket refused tells the page no status: a plain GET of the
    // channel says 401 when the server wants its key (which the browser
    // keeps in a cookie the page cannot read). Asked again only once a
    // connection has opened.
    if (state.needsKey === undefined) {
      const probe = await fetch('/ws').catch(() => null);
      state.needsKey = probe !== null && probe.status === 401;
    }
    $('connection').textContent = state.needsKey
      ? 'this server needs its key: open the address it printed (with ?key=)'
      : 'disconnected — retrying';
    $('connection').className = 'off';
    for (const resolve of state.pending.values()) resolve({ ok: false, error: 'disconnected' });
    state.pending.clear();
    setTimeout(connect, 1000);
  };
  socket.onmessage = (message) => {
    if (typeof message.data === 'string') onText(JSON.parse(message.data));
    else onFrame(message.data);
  };
}

// Sends a command; resolves with its reply.
export function command(cmd) {
  return new Promise((resolve) => {
    if (!state.socket || state.socket.readyState !== WebSocket.OPEN) {
      resolve({ ok: false, error: 'not connected' });
      return;
    }
    const seq = ++state.seq;
    state.pending.set(seq, resolve);
    state.socket.send(JSON.stringify({ ...cmd, seq }));
  });
}

function onText(message) {
  if (message.seq !== undefined && state.pending.has(message.seq)) {
    state.pending.get(message.seq)(message);
    state.pending.delete(message.seq);
    return;
  }
  dispatch(message);
}

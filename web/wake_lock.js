// The screen stays on while the cockpit runs and the page is in view (a
// tablet beside the simulator would otherwise dim and lock mid-flight): a
// screen wake lock, asked for on each connection and each time the page
// comes back into view (the browser lets it go while the page is hidden),
// let go once the server is gone. Where the browser has none or refuses
// (a page that is neither HTTPS nor loopback, a battery saver), the
// screen sleeps as it would and nothing is said.

import { state, onMessage } from './state.js';

let lock = null;
const connected = () => state.socket && state.socket.readyState === WebSocket.OPEN;

async function keepAwake() {
  if (lock || document.visibilityState !== 'visible' || !connected() || !('wakeLock' in navigator)) return;
  try {
    lock = await navigator.wakeLock.request('screen');
    state.wakeLock = 'held';
    lock.addEventListener('release', () => {
      lock = null;
      state.wakeLock = 'released';
    });
  } catch (error) {
    state.wakeLock = `refused (${error.name})`;
  }
}

export function setupWakeLock() {
  onMessage('layout', keepAwake);  // each connection starts with one
  document.addEventListener('visibilitychange', keepAwake);
  setInterval(() => { if (lock && !connected()) lock.release(); }, 5000);
}

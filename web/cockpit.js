// The live cockpit page of `kestrovan-panel serve`: its modules, set up.
//
// state.js       what the page knows, shared; the message handlers
// connection.js  the push channel: commands, replies, messages, frames
// frames.js      the windows' changed rectangles drawn into their canvases
// windows.js     the windows placed, scaled, zoomed, opened and closed
// pointer.js     mouse, pen and touch as the protocol's mouse command; cursors,
//                tooltips; two fingers zoom
// bar.js         the bar: pause, step, lighting, record, replay, menu, figures
// compact_bar.js the bar's seldom used controls in a menu on a small screen
// side_panel.js  variables, what is held, events, failures
// side_fold.js   the side panel folded away, or a drawer on a tablet
// sound.js       the gauges' sounds
// overlay.js     the designer's overlay: placements, mouse areas, what is under the pointer
// inspector.js   the Inspect tab: the elements of the placement the overlay selected, live
// wake_lock.js   the screen kept on while the cockpit runs
// timeline.js    the timeline bar: play, restart, seek, speed, expectations
//
// Not yet: looping sounds keep to one play; a help number without a help
//   text of the bench's shows as its number.

import { state, onMessage } from './state.js';
import { connect, command } from './connection.js';
import { nextFrame } from './frames.js';
import { setupWindows } from './windows.js';
import { setupPointer } from './pointer.js';
import { setupBar } from './bar.js';
import { setupCompactBar } from './compact_bar.js';
import { setupSidePanel, loadCatalogue } from './side_panel.js';
import { setupSideFold } from './side_fold.js';
import { sound, setupSound } from './sound.js';
import { setupOverlay } from './overlay.js';
import { setupWakeLock } from './wake_lock.js';
import { setupTimeline, onTimelineState } from './timeline.js';

onMessage('state', () => state.stats.cycles++);
setupWindows();
setupPointer();
setupBar();
setupCompactBar();
setupSidePanel();
setupSideFold();
setupSound();
setupOverlay();
setupWakeLock();
setupTimeline();
onMessage('state', onTimelineState);
connect();
const waitOpen = setInterval(() => {
  if (state.socket && state.socket.readyState === WebSocket.OPEN) {
    clearInterval(waitOpen);
    loadCatalogue();
  }
}, 50);

// For tests and benchmarks.
window.kestrovan = { state, command, nextFrame, sound };

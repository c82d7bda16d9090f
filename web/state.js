// What the page knows, shared by its modules: the layout, the windows, the
// values, the connection's bookkeeping and the figures tests read.

export const $ = (id) => document.getElementById(id);

export const state = {
  layout: null,         // the server's layout message
  windows: new Map(),   // number -> {info, element, canvas, context}
  shown: {},            // window number -> shown
  values: new Map(),    // token -> value
  catalogue: [],        // [{token, name, unit, kind}]
  rows: new Map(),      // token -> value cell
  held: [],             // tokens the pilot holds against the flight and the feed
  paused: false,
  night: false,
  seq: 0,
  pending: new Map(),   // seq -> resolve
  socket: null,
  viewOnly: false,      // opened with the view-only key: no pointer goes to the gauges
  framesReceived: 0,    // frame messages applied
  framesShown: 0,       // of those, the ones that changed pixels
  lastFrameAt: 0,       // performance.now() of the last frame applied
  frameListeners: [],
  frameChain: Promise.resolve(),  // frames being inflated, in order
  stats: { fps: 0, paints: 0, cycles: 0 },
  eventLog: [],         // what the events tab lists, for tests too (the newest 500)
  eventLines: 0,        // lines ever logged
  tooltip: null,        // text shown, or null
  wakeLock: 'none',     // the screen wake lock: held, released, refused (why) or none
  // The user's zoom over the fitted panel, and its offset in CSS pixels; or
  // one panel pixel on one device pixel (windows.js).
  view: { zoom: 1, x: 0, y: 0, oneToOne: false },
};

// Handlers of the server's text messages by type ('layout', 'state'), in
// the order registered.
const handlers = new Map();
export function onMessage(type, handler) {
  if (!handlers.has(type)) handlers.set(type, []);
  handlers.get(type).push(handler);
}
export function dispatch(message) {
  for (const handler of handlers.get(message.type) || []) handler(message);
}

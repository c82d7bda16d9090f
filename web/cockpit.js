// The live cockpit page of `kestrovan-panel serve`.
//
// Implements: every panel window at its place, opened and closed as the
//   gauges toggle them or from the Windows menu, scaled to the browser
//   window and drawn by the server at the device's pixel ratio (crisp on
//   high-DPI screens); the windows' changed rectangles from the push
//   channel; the mouse as the protocol's `mouse` command (left and right
//   click, hold repeating at the bench's period, the layout's repeat_ms,
//   where the area repeats, drag as the simulator sends it: the press once,
//   the pointer's moves, which the pressed area keeps, and the release),
//   mapped back through the scaling; the
//   cursor of the area under the pointer and its tooltip or help number
//   after a short rest; the gauges' sounds with Web Audio (each wave fetched
//   once), volume and mute, started by the first click; a side panel of
//   variables by catalogue name with live values (click a value to set it),
//   what the pilot set or moved with a control held against the flight and
//   the feed, listed with a release button each and "release all",
//   the key events and window toggles as they come, failure switches per
//   system; day/night with the instrument lighting's dimmer and the flood
//   light; pause, single step and the flight's time; recording
//   what the pilot sets, clicks and fails as a timeline file the browser
//   saves, and replaying such a file.
// Not yet: looping sounds keep to one play; a help number without a help
//   text of the bench's shows as its number.
'use strict';

const kestrovan = (() => {
  const $ = (id) => document.getElementById(id);
  const state = {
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
    framesReceived: 0,    // frame messages applied
    framesShown: 0,       // of those, the ones that changed pixels
    lastFrameAt: 0,       // performance.now() of the last frame applied
    frameListeners: [],
    frameChain: Promise.resolve(),  // frames being inflated, in order
    stats: { fps: 0, paints: 0, cycles: 0 },
    eventLog: [],         // what the events tab lists, for tests too (the newest 500)
    eventLines: 0,        // lines ever logged
    tooltip: null,        // text shown, or null
  };

  // ---- the push channel ----

  function connect() {
    const socket = new WebSocket(`ws://${location.host}/ws`);
    socket.binaryType = 'arraybuffer';
    state.socket = socket;
    socket.onopen = () => {
      state.needsKey = undefined;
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
  function command(cmd) {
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
    if (message.type === 'layout') onLayout(message);
    else if (message.type === 'state') onState(message);
  }

  // u8 kind, u8 window, u8 full, u8 0, u16 width, u16 height, u16 count,
  // then per rectangle u16 x, y, w, h and w*h RGBA pixels.
  // Frames come deflated (kind 2: the header, the inflated length, a zlib
  // stream), inflated by the browser in order: a later frame waits for the
  // one before it.
  function onFrame(buffer) {
    state.bytesReceived = (state.bytesReceived || 0) + buffer.byteLength;
    const view = new DataView(buffer);
    if (view.byteLength < 14 || view.getUint8(0) !== 2) {
      state.frameChain = state.frameChain.then(() => applyFrame(buffer)).catch(() => {});
      return;
    }
    const inflated = new Response(new Blob([buffer.slice(14)]).stream()
      .pipeThrough(new DecompressionStream('deflate'))).arrayBuffer();
    state.frameChain = state.frameChain.then(() => inflated).then((body) => {
      if (body.byteLength !== view.getUint32(10, true)) return;
      const frame = new Uint8Array(10 + body.byteLength);
      frame.set(new Uint8Array(buffer, 0, 10));
      frame[0] = 1;
      frame.set(new Uint8Array(body), 10);
      applyFrame(frame.buffer);
    }).catch(() => {});
  }

  function applyFrame(buffer) {
    const view = new DataView(buffer);
    if (view.byteLength < 10 || view.getUint8(0) !== 1) return;
    const number = view.getUint8(1);
    const width = view.getUint16(4, true), height = view.getUint16(6, true);
    const count = view.getUint16(8, true);
    const win = state.windows.get(number);
    if (!win) return;
    if (win.canvas.width !== width || win.canvas.height !== height) {
      win.canvas.width = width;
      win.canvas.height = height;
    }
    let offset = 10;
    for (let i = 0; i < count; ++i) {
      const x = view.getUint16(offset, true), y = view.getUint16(offset + 2, true);
      const w = view.getUint16(offset + 4, true), h = view.getUint16(offset + 6, true);
      offset += 8;
      const bytes = w * h * 4;
      if (w > 0 && h > 0 && offset + bytes <= buffer.byteLength)
        win.context.putImageData(new ImageData(new Uint8ClampedArray(buffer, offset, bytes), w, h), x, y);
      offset += bytes;
    }
    state.framesReceived++;
    if (count > 0) state.framesShown++;
    state.lastFrameAt = performance.now();
    const listeners = state.frameListeners;
    state.frameListeners = [];
    for (const listener of listeners) listener(number);
  }

  // ---- windows ----

  function onLayout(layout) {
    hideTooltip();  // its area may be gone with the old layout
    state.layout = layout;
    const screen = $('screen');
    screen.replaceChildren();
    state.windows.clear();
    const menu = $('windows-menu');
    menu.replaceChildren();
    layout.windows.forEach((info, index) => {
      const element = document.createElement('div');
      element.className = 'window' + (index === 0 ? ' main' : '');
      element.dataset.window = info.number;
      const title = document.createElement('div');
      title.className = 'title';
      title.textContent = info.title || `Window ${info.number}`;
      const close = document.createElement('button');
      close.textContent = '×';
      close.title = 'Close';
      close.onclick = () => command({ cmd: 'window', window: info.number, shown: false });
      title.append(close);
      const canvas = document.createElement('canvas');
      canvas.width = info.width;
      canvas.height = info.height;
      element.append(title, canvas);
      screen.append(element);
      const win = { info, element, canvas, context: canvas.getContext('2d') };
      state.windows.set(info.number, win);
      attachMouse(win);

      const label = document.createElement('label');
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.dataset.window = info.number;
      box.onchange = () => {
        // What the pilot asked for holds until the bench says so (or a
        // moment has passed): a state message already on its way would
        // otherwise take the tick back.
        pendingShown.set(info.number, { shown: box.checked, until: Date.now() + 2000 });
        applyShown();
        command({ cmd: 'window', window: info.number, shown: box.checked });
      };
      label.append(box, ' ', info.title || `Window ${info.number}`);
      menu.append(label);
    });
    applyShown();
    placeWindows();
    const notes = [layout.other_libraries, ...(layout.problems || [])].filter((line) => line);
    $('panel-notes').textContent = notes.length === 0 ? '' :
      layout.problems && layout.problems.length > 0 ? `panel: ${layout.problems.length} note(s)` : 'panel: boxes';
    $('panel-notes').title = notes.join('\n');
  }

  // The main window fills the screen area keeping its proportions; the
  // others sit at their panel position (0..8: rows top to bottom, columns
  // left to right) at the same scale.
  function placeWindows() {
    const layout = state.layout;
    if (!layout || layout.windows.length === 0) return;
    const area = $('screen-area').getBoundingClientRect();
    const main = layout.windows[0];
    const panelWidth = main.width / layout.scale, panelHeight = main.height / layout.scale;
    const fit = Math.max(0.05, Math.min(area.width / panelWidth, area.height / panelHeight));
    state.fit = fit;
    const screenWidth = panelWidth * fit, screenHeight = panelHeight * fit;
    const screen = $('screen');
    screen.style.width = `${screenWidth}px`;
    screen.style.height = `${screenHeight}px`;
    screen.style.left = `${(area.width - screenWidth) / 2}px`;
    screen.style.top = `${(area.height - screenHeight) / 2}px`;
    for (const win of state.windows.values()) {
      const w = (win.info.width / layout.scale) * fit, h = (win.info.height / layout.scale) * fit;
      const column = win.info.position % 3, row = Math.floor(win.info.position / 3);
      const left = win === state.windows.get(main.number) ? 0 : [0, (screenWidth - w) / 2, screenWidth - w][column];
      const top = win === state.windows.get(main.number) ? 0 : [16, (screenHeight - h) / 2, screenHeight - h][row];
      Object.assign(win.element.style, { left: `${left}px`, top: `${top}px`, width: `${w}px`, height: `${h}px` });
    }
    requestScale();
  }

  // Asks the server to draw at the pixels the windows take on this screen.
  let scaleTimer = 0;
  function requestScale() {
    if (!state.layout || !state.fit) return;
    const wanted = Math.min(2, Math.max(0.25, Math.round(state.fit * (window.devicePixelRatio || 1) * 16) / 16));
    if (Math.abs(wanted - state.layout.scale) < 1 / 32) return;
    clearTimeout(scaleTimer);
    scaleTimer = setTimeout(() => command({ cmd: 'view', scale: wanted }), 250);
  }

  const pendingShown = new Map();  // window number -> { shown, until }

  function applyShown() {
    for (const [number, win] of state.windows) {
      let shown = !!state.shown[number];
      const pending = pendingShown.get(number);
      if (pending) {
        if (pending.shown === shown || Date.now() > pending.until) pendingShown.delete(number);
        else shown = pending.shown;
      }
      win.element.classList.toggle('hidden', !shown);
      const box = document.querySelector(`#windows-menu input[data-window="${number}"]`);
      if (box) box.checked = shown;
    }
  }

  // ---- the mouse ----

  // The placement under a canvas position and the gauge pixel there.
  function target(win, event, keep) {
    const rect = win.canvas.getBoundingClientRect();
    const px = ((event.clientX - rect.left) * win.canvas.width) / rect.width;
    const py = ((event.clientY - rect.top) * win.canvas.height) / rect.height;
    const placements = win.info.placements;
    const toGauge = (p) => ({
      id: p.id,
      x: Math.floor(((px - p.x) * p.bg_width) / p.width),
      y: Math.floor(((py - p.y) * p.bg_height) / p.height),
    });
    if (keep) return toGauge(keep);
    for (let i = placements.length - 1; i >= 0; --i) {
      const p = placements[i];
      if (px >= p.x && py >= p.y && px < p.x + p.width && py < p.y + p.height) return { ...toGauge(p), placement: p };
    }
    return null;
  }

  const cursors = {
    increase: `url("data:image/svg+xml,${encodeURIComponent(cursorSvg('+'))}") 12 12, n-resize`,
    decrease: `url("data:image/svg+xml,${encodeURIComponent(cursorSvg('−'))}") 12 12, s-resize`,
    hand: 'pointer',
    none: 'default',
  };
  function cursorSvg(sign) {
    return `<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24"><circle cx="12" cy="12" r="10" fill="#fff" stroke="#000" stroke-width="2"/><text x="12" y="17.5" font-size="17" font-family="Arial" font-weight="bold" text-anchor="middle">${sign}</text></svg>`;
  }

  let hover = null;         // {id, reply} of the last move
  let hoverTimer = 0;
  let moveInFlight = false, moveQueued = null;

  function showTooltip(event, reply) {
    const tip = $('tooltip');
    const text = reply.tooltip ?? reply.help_text ?? (reply.help !== null && reply.help !== undefined ? `Help ${reply.help}` : null);
    state.tooltip = text;
    if (!text) { tip.hidden = true; return; }
    tip.textContent = text;
    tip.style.left = `${event.clientX + 14}px`;
    tip.style.top = `${event.clientY + 18}px`;
    tip.hidden = false;
    clearTimeout(hoverTimer);
    hoverTimer = setTimeout(hideTooltip, 4000);  // read by then; it would cover the panel
  }
  function hideTooltip() {
    clearTimeout(hoverTimer);
    $('tooltip').hidden = true;
    state.tooltip = null;
  }

  // The box of another library's gauge under a canvas position, if any.
  function boxAt(win, event) {
    const rect = win.canvas.getBoundingClientRect();
    const px = ((event.clientX - rect.left) * win.canvas.width) / rect.width;
    const py = ((event.clientY - rect.top) * win.canvas.height) / rect.height;
    return (win.info.boxes || []).findLast((b) =>
      px >= b.x && py >= b.y && px < b.x + b.width && py < b.y + b.height);
  }

  async function sendMove(win, event) {
    const at = target(win, event);
    if (!at) {
      win.canvas.style.cursor = 'default';
      const box = boxAt(win, event);
      if (box && !(hover && hover.box === box)) {
        hover = { box };
        hideTooltip();
        hoverTimer = setTimeout(() => showTooltip(event, {
          tooltip: `${box.gauge} (line ${box.line}): a gauge of another library, shown as a box`,
        }), 500);
      } else if (!box) {
        hover = null;
        hideTooltip();
      }
      return;
    }
    if (moveInFlight) { moveQueued = [win, event]; return; }
    moveInFlight = true;
    const reply = await command({ cmd: 'mouse', id: at.id, x: at.x, y: at.y, action: 'move' });
    moveInFlight = false;
    if (reply.ok) {
      win.canvas.style.cursor = cursors[reply.cursor] || 'default';
      const sameSpot = hover && hover.id === at.id && JSON.stringify(hover.reply.area) === JSON.stringify(reply.area);
      hover = { id: at.id, reply };
      if (!sameSpot) {
        hideTooltip();
        hoverTimer = setTimeout(() => showTooltip(event, reply), 500);
      }
    }
    if (moveQueued) {
      const [w, e] = moveQueued;
      moveQueued = null;
      sendMove(w, e);
    }
  }

  function attachMouse(win) {
    const canvas = win.canvas;
    let press = null;  // {id, placement, x, y, button, area, moved, timer}
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    canvas.addEventListener('pointermove', (event) => {
      if (press) {
        const at = target(win, event, press.placement);
        if (!press.known) press.last = at;
        else if (press.drag) {
          press.moved = true;
          sendDrag(press, at);
        }
        return;
      }
      sendMove(win, event);
    });
    canvas.addEventListener('pointerleave', () => { if (!press) hideTooltip(); });
    canvas.addEventListener('pointerdown', async (event) => {
      startSound();
      hideTooltip();
      const at = target(win, event);
      if (!at || press || (event.button !== 0 && event.button !== 2)) return;
      event.preventDefault();
      canvas.setPointerCapture(event.pointerId);
      const button = event.button === 2 ? 'right' : 'left';
      const mine = { id: at.id, placement: at.placement, x: at.x, y: at.y, button, moved: false,
                     drag: false, known: false, released: false, inFlight: false, queued: null, last: null };
      press = mine;
      // What the area does decides between click, repeat and drag.
      const spot = await command({ cmd: 'mouse', id: at.id, x: at.x, y: at.y, action: 'move' });
      const area = spot.ok ? spot.area : null;
      mine.area = area;
      mine.known = true;
      mine.drag = !!(area && area.drag && button === 'left');
      if (mine.drag) {
        if (mine.last) sendDrag(mine, mine.last);  // moved while we asked
        else if (mine.released) click(mine);
        return;  // acts on the move, or as a click on release
      }
      click(mine);
      if (area && area.repeat && !mine.released) {
        // The bench's repeat: the press acts, then again each period held.
        mine.timer = setInterval(() => click(mine), state.layout.repeat_ms);
      }
    });
    const release = () => {
      if (!press) return;
      const mine = press;
      press = null;
      mine.released = true;
      if (mine.timer) clearInterval(mine.timer);
      if (mine.known && mine.drag && !mine.moved) click(mine);
      else if (mine.drag && !mine.inFlight) endDrag(mine);
      // The area just used has said what it is: no tooltip over it until the
      // pointer goes to another.
      hideTooltip();
      if (mine.area) hover = { id: mine.id, reply: { area: mine.area } };
    };
    canvas.addEventListener('pointerup', release);
    canvas.addEventListener('pointercancel', release);
  }

  function click(press) {
    state.lastInputAt = performance.now();
    return command({ cmd: 'mouse', id: press.id, x: press.x, y: press.y, button: press.button, action: 'click' });
  }

  // One drag command at a time; the latest position wins. As the simulator
  // does it: the press once, with the first move (from_x/from_y), then only
  // the pointer's positions, which the pressed area keeps, then the release
  // once the last move is through.
  async function sendDrag(press, at) {
    press.moved = true;
    press.at = at;
    if (press.inFlight) { press.queued = at; return; }
    press.inFlight = true;
    state.lastInputAt = performance.now();
    const move = { cmd: 'mouse', id: press.id, action: 'drag', x: at.x, y: at.y };
    if (!press.pressed) Object.assign(move, { from_x: press.x, from_y: press.y });
    press.pressed = true;
    await command(move);
    press.inFlight = false;
    if (press.queued) {
      const next = press.queued;
      press.queued = null;
      sendDrag(press, next);
    } else if (press.released) {
      endDrag(press);
    }
  }

  function endDrag(press) {
    if (!press.pressed || press.ended) return;
    press.ended = true;
    command({ cmd: 'mouse', id: press.id, action: 'release', x: press.at.x, y: press.at.y });
  }

  // ---- state: time, windows, variables, events, sounds ----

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

  function onState(message) {
    state.stats.cycles++;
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
    $('time').textContent = `t ${message.time_s.toFixed(1)} s · cycle ${message.cycle} · ${message.flight}${done}`;
    state.shown = message.windows;
    applyShown();
    for (const [token, value] of Object.entries(message.values)) {
      state.values.set(Number(token), value);
      const cell = state.rows.get(Number(token));
      if (cell && !cell.querySelector('input')) cell.textContent = formatValue(Number(token), value);
    }
    if (message.held) showHeld(message.held);
    for (const event of message.events) logEvent(message.time_s, event);
    for (const ident of message.toggles) logToggle(message.time_s, ident);
    for (const play of message.sounds) playSound(play);
    if (message.failed) showFailures(message.failed);
  }

  function formatValue(token, value) {
    if (value === null || value === undefined) return '—';
    const info = state.catalogue.find((entry) => entry.token === token);
    if (info && info.kind === 'flag' && /BCD|4-bit digits/.test(info.unit)) return `0x${(value >>> 0).toString(16)}`;
    if (Number.isInteger(value)) return String(value);
    return Math.abs(value) >= 1000 ? value.toFixed(1) : value.toPrecision(5).replace(/\.?0+$/, '');
  }

  async function loadCatalogue() {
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
    if (cell.querySelector('input')) return;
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

  // ---- sound ----

  const sound = { context: null, gain: null, muted: false, waves: new Map() };
  function startSound() {
    if (sound.context) {
      if (sound.context.state === 'suspended') sound.context.resume();
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    sound.context = new Context();
    sound.gain = sound.context.createGain();
    sound.gain.connect(sound.context.destination);
    setVolume();
  }
  function setVolume() {
    const volume = $('volume').value / 100;
    if (sound.gain) sound.gain.gain.value = sound.muted ? 0 : volume * volume;
    $('mute').textContent = !sound.context ? 'Sound starts on first click' : sound.muted ? 'Sound: muted' : 'Sound: on';
  }
  function wave(number) {
    if (!sound.waves.has(number)) {
      sound.waves.set(number, fetch(`/waves/${number}.wav`)
        .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error(response.status))))
        .then((bytes) => sound.context.decodeAudioData(bytes))
        .catch(() => null));
    }
    return sound.waves.get(number);
  }
  async function playSound(play) {
    const match = /^WAVE (\d+)$/.exec(play.wave || '');
    state.lastSound = play.wave;
    if (!match || !sound.context || sound.muted) return;
    const buffer = await wave(Number(match[1]));
    if (!buffer) return;
    const source = sound.context.createBufferSource();
    source.buffer = buffer;
    const level = sound.context.createGain();
    level.gain.value = Math.pow(10, (play.volume || 0) / 2000);  // hundredths of a decibel
    source.connect(level).connect(sound.gain);
    source.start();
  }

  // ---- the bar ----

  function setupBar() {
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
    const showMenu = (open) => {
      $('windows-menu').hidden = !open;
      $('windows-button').setAttribute('aria-expanded', String(open));
    };
    $('windows-button').onclick = () => showMenu($('windows-menu').hidden);
    document.addEventListener('pointerdown', (event) => {
      if (!$('windows-menu').hidden && !event.target.closest('.menu')) showMenu(false);
    });
    $('filter').oninput = filterVariables;
    $('release-all').onclick = () => command({ cmd: 'release', all: true });
    $('clear-events').onclick = () => $('events').replaceChildren();
    for (const button of document.querySelectorAll('#side nav button')) {
      button.onclick = () => {
        for (const other of document.querySelectorAll('#side nav button')) other.classList.toggle('selected', other === button);
        for (const tab of document.querySelectorAll('.tab')) tab.hidden = tab.id !== `tab-${button.dataset.tab}`;
      };
    }
    document.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') showMenu(false);
      if (event.target.tagName === 'INPUT') return;
      if (event.key === ' ') { event.preventDefault(); $('pause').click(); }
      if (event.key === '.' && state.paused) $('step').click();
    });
    document.addEventListener('pointerdown', startSound, { once: true });
    window.addEventListener('resize', placeWindows);
    // Frames received and page repaints, each a second.
    let lastFrames = 0, paints = 0;
    const paint = () => { paints++; requestAnimationFrame(paint); };
    requestAnimationFrame(paint);
    setInterval(() => {
      state.stats.fps = state.framesShown - lastFrames;
      state.stats.paints = paints;
      lastFrames = state.framesShown;
      paints = 0;
      $('fps').textContent = `${state.stats.fps} frames/s · ${state.stats.paints} paints/s`;
    }, 1000);
  }

  setupBar();
  connect();
  const waitOpen = setInterval(() => {
    if (state.socket && state.socket.readyState === WebSocket.OPEN) {
      clearInterval(waitOpen);
      loadCatalogue();
    }
  }, 50);

  // For tests and benchmarks: the next frame message applied.
  function nextFrame() {
    return new Promise((resolve) => state.frameListeners.push(resolve));
  }
  return { state, command, nextFrame, sound };
})();
window.kestrovan = kestrovan;

// The live cockpit in a real browser: starts `kestrovan-panel serve --still`,
// then `serve --flight`, on a free loopback port, drives Debian's chromium headless through
// playwright-core, and checks what a user sees and does on the page.
//
//   node tests/browser/run_tests.mjs build/apps/kestrovan-panel [--screenshots DIR]
//
// Exit status 0 when every case passed, 1 otherwise (TAP-like lines on stdout).
import { spawn, execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, unlinkSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const program = process.argv[2];
const shotsAt = process.argv.indexOf('--screenshots');
const shots = shotsAt > 0 ? process.argv[shotsAt + 1] : null;
if (!program) {
  console.error('usage: node run_tests.mjs KESTROVAN_PANEL [--screenshots DIR]');
  process.exit(2);
}

// The chromium on PATH (Debian's); Playwright never downloads one here.
function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (scripts/bootstrap installs it)');
}

// Starts the server; resolves with its port once it printed its URL.
// `address` finds the page's address in what the server printed.
function startServer(args, address = /(?<url>http:\/\/127\.0\.0\.1:(?<port>\d+)\/)/) {
  return new Promise((resolve, reject) => {
    const child = spawn(program, ['serve', '--listen', '127.0.0.1:0', ...args], { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    const timer = setTimeout(() => reject(new Error(`server did not start: ${out}`)), 30000);
    child.stdout.on('data', (data) => {
      out += data;
      const match = address.exec(out);
      if (match) {
        clearTimeout(timer);
        resolve({ child, port: Number(match.groups.port), url: match.groups.url });
      }
    });
    child.on('exit', (code) => reject(new Error(`server exited with ${code}: ${out}`)));
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(page, predicate, arg, what, timeout = 5000) {
  try {
    await page.waitForFunction(predicate, arg, { timeout, polling: 50 });
  } catch (error) {
    throw new Error(`timed out waiting for ${what} (${error.message.split('\n')[0]})`);
  }
}

// ---- page helpers (run in the page) ----

// Loaded once the view scale the page asked for is drawn.
async function waitLoaded(page) {
  await waitFor(page, () => {
    const s = kestrovan.state;
    if (!s.layout || !s.viewScale || s.framesReceived === 0 || s.catalogue.length === 0) return false;
    return Math.abs(s.viewScale - s.layout.scale) < 1 / 32;
  }, null, 'the page to load', 15000);
  await settle(page);
}

// The screen point of a gauge pixel of a placement.
async function screenPoint(page, id, gx, gy) {
  return page.evaluate(([id, gx, gy]) => {
    for (const win of kestrovan.state.windows.values()) {
      const p = win.info.placements.find((q) => q.id === id);
      if (!p) continue;
      const rect = win.canvas.getBoundingClientRect();
      const px = p.x + ((gx + 0.5) * p.width) / p.bg_width;
      const py = p.y + ((gy + 0.5) * p.height) / p.bg_height;
      return { x: rect.left + (px * rect.width) / win.canvas.width, y: rect.top + (py * rect.height) / win.canvas.height };
    }
    throw new Error(`no placement ${id} on the page`);
  }, [id, gx, gy]);
}

// The RGBA pixels the page shows for a placement, as an array.
async function placementPixels(page, id) {
  return page.evaluate((id) => {
    for (const win of kestrovan.state.windows.values()) {
      const p = win.info.placements.find((q) => q.id === id);
      if (p) return Array.from(win.context.getImageData(p.x, p.y, p.width, p.height).data);
    }
    throw new Error(`no placement ${id}`);
  }, id);
}

// The pixel the page shows at a gauge pixel.
async function gaugePixel(page, id, gx, gy) {
  return page.evaluate(([id, gx, gy]) => {
    for (const win of kestrovan.state.windows.values()) {
      const p = win.info.placements.find((q) => q.id === id);
      if (!p) continue;
      const px = Math.floor(p.x + ((gx + 0.5) * p.width) / p.bg_width);
      const py = Math.floor(p.y + ((gy + 0.5) * p.height) / p.bg_height);
      return Array.from(win.context.getImageData(px, py, 1, 1).data);
    }
    throw new Error(`no placement ${id}`);
  }, [id, gx, gy]);
}

function differingPixels(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; i += 4)
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) count++;
  return count;
}

const command = (page, cmd) => page.evaluate((cmd) => kestrovan.command(cmd), cmd);
const value = async (page, token) => (await command(page, { cmd: 'values', vars: [token] })).values[String(token)];
// Waits for two cycles' frames, so that what a command changed is drawn.
const settle = (page) => page.evaluate(async () => { const n = kestrovan.state.stats.cycles; while (kestrovan.state.stats.cycles < n + 3) await new Promise((r) => setTimeout(r, 20)); });

// COM1 frequency: BCD of 1xx.xx MHz without the leading 1.
const com1WholeMhz = (bcd) => 100 + ((bcd >> 12) & 0xf) * 10 + ((bcd >> 8) & 0xf);

// The values of engine-1 throttle events (65820) logged since line `from`
// of the page's event log.
const throttleEvents = (page, from) => page.evaluate((from) => kestrovan.state.eventLog
  .slice(Math.max(0, from - (kestrovan.state.eventLines - kestrovan.state.eventLog.length)))
  .map((line) => / event 65820\b.*value (\d+)/.exec(line)).filter(Boolean).map((m) => Number(m[1])), from);

// Drags engine 1's lever down the quadrant (window 2) in `steps` moves.
async function dragThrottle(page, steps) {
  const from = await screenPoint(page, 'Window02.gauge00', 41, 60);
  const to = await screenPoint(page, 'Window02.gauge00', 41, 240);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let i = 1; i <= steps; ++i) {
    await page.mouse.move(from.x, from.y + ((to.y - from.y) * i) / steps);
    await sleep(30);
  }
  await page.mouse.up();
  await sleep(200);
}

async function openWindow(page, number) {
  await page.click('#windows-button');
  await page.check(`#windows-menu input[data-window="${number}"]`);
  await page.click('#windows-button');
  await waitFor(page, (n) => kestrovan.state.shown[n] === true, String(number), `window ${number} to open`);
  await settle(page);
}

// ---- the cases ----

// Each case runs on a still cockpit (`serve --still`) or on the built-in
// approach flying (`serve --flight`).
const cases = [];
const test = (name, body, server = 'still') => cases.push({ name, body, server });

test('the page loads and shows the cockpit (the attitude indicator\'s ground is brown)', async (page) => {
  // The attitude indicator (Window00.gauge22) a little below its centre:
  // the sphere's brown ground at 3 degrees nose up.
  const [r, g, b] = await gaugePixel(page, 'Window00.gauge22', 150, 215);
  if (!(r > g && g > b && r - b > 40)) throw new Error(`expected brown ground, got rgb(${r}, ${g}, ${b})`);
  const [sr, sg, sb] = await gaugePixel(page, 'Window00.gauge22', 150, 60);
  if (Math.abs(sr - r) + Math.abs(sg - g) + Math.abs(sb - b) < 60) throw new Error('the sky looks like the ground');
});

test('the cursor and tooltip of an area show after a short rest', async (page) => {
  const at = await screenPoint(page, 'Window00.gauge34', 75, 12);  // the registration plate
  await page.mouse.move(at.x - 20, at.y);
  await page.mouse.move(at.x, at.y);
  await waitFor(page, () => !document.getElementById('tooltip').hidden, null, 'the tooltip', 3000);
  const text = await page.textContent('#tooltip');
  if (text !== 'Registration number') throw new Error(`tooltip says "${text}"`);
  const knob = await screenPoint(page, 'Window00.gauge21', 30, 270);
  await page.mouse.move(knob.x, knob.y);
  await sleep(150);
});

test('the Windows menu opens the radio stack at its place', async (page) => {
  await page.click('#windows-button');
  await page.check('#windows-menu input[data-window="1"]');
  await page.click('#windows-button');
  await waitFor(page, () => kestrovan.state.shown['1'] === true, null, 'window 1 to open');
  await waitFor(page, () => !document.querySelector('.window[data-window="1"]').classList.contains('hidden'), null, 'the window on the page');
  // Position 8: the lower right corner of the main window.
  const corner = await page.evaluate(() => {
    const main = document.querySelector('.window.main').getBoundingClientRect();
    const radio = document.querySelector('.window[data-window="1"]').getBoundingClientRect();
    return [main.right - radio.right, main.bottom - radio.bottom];
  });
  if (Math.abs(corner[0]) > 1 || Math.abs(corner[1]) > 1) throw new Error(`the radio stack sits ${corner} from the corner`);
  await settle(page);
});

test('a click on a COM1 knob retunes the drum on the page, and the event log lists the event', async (page) => {
  const before = await value(page, 23);
  const pixels = await placementPixels(page, 'Window01.gauge00');
  const logged = await page.evaluate(() => kestrovan.state.eventLines);
  const at = await screenPoint(page, 'Window01.gauge00', 20, 110);  // whole MHz knob, left half
  await page.mouse.click(at.x, at.y);
  let after = before;
  for (let i = 0; i < 50 && after === before; ++i) { await sleep(20); after = await value(page, 23); }
  if (com1WholeMhz(after) !== com1WholeMhz(before) - 1)
    throw new Error(`COM1 went from ${before.toString(16)} to ${after.toString(16)}`);
  await settle(page);
  const changed = differingPixels(pixels, await placementPixels(page, 'Window01.gauge00'));
  if (changed < 20) throw new Error(`only ${changed} pixels of the radio changed`);
  await waitFor(page, (n) => kestrovan.state.eventLog.slice(n).some((line) => / event \d+/.test(line)), logged, 'the event in the log');
  const shown = await page.textContent('#events');
  if (!/event \d+/.test(shown)) throw new Error('the events tab lists no event');
});

test('holding a COM1 knob repeats every 100 ms', async (page) => {
  const before = com1WholeMhz(await value(page, 23));
  const at = await screenPoint(page, 'Window01.gauge00', 47, 110);  // whole MHz knob, right half
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  await sleep(650);
  await page.mouse.up();
  await sleep(200);
  const steps = com1WholeMhz(await value(page, 23)) - before;
  // 1 + floor(650 / 100) = 7 on a steady clock; the page's timer may slip one.
  if (steps < 5 || steps > 8) throw new Error(`the knob stepped ${steps} times in a 650 ms hold`);
});

test('a drag moves a thrust lever (window opened from the Windows menu), pressed once and following the pointer', async (page) => {
  await openWindow(page, 2);
  const before = await value(page, 558);
  const pixels = await placementPixels(page, 'Window02.gauge00');
  const logged = await page.evaluate(() => kestrovan.state.eventLines);
  await dragThrottle(page, 8);
  const after = await value(page, 558);
  // Pulled back all the way: each event at or below the one before (the
  // press at the start, then the pointer's moves), never back to the start.
  const events = await throttleEvents(page, logged);
  if (events.length < 3) throw new Error(`only ${events.length} throttle events: ${events}`);
  if (events.some((v, i) => i > 0 && v > events[i - 1])) throw new Error(`the lever's events go back up: ${events}`);
  // The lever follows the pointer: 1 - 238 / 269 of the lever area's height.
  if (!(Math.abs(after - (1 - 238 / 269)) < 0.03)) throw new Error(`throttle 1 went from ${before} to ${after}`);
  await settle(page);
  const changed = differingPixels(pixels, await placementPixels(page, 'Window02.gauge00'));
  if (changed < 50) throw new Error(`only ${changed} pixels of the quadrant changed`);
});

test('a variable typed in the side panel moves its needle', async (page) => {
  const pixels = await placementPixels(page, 'Window00.gauge21');
  await page.fill('#filter', 'indicated airspeed');
  const cell = page.locator('#variables tr:not([hidden]) td.value').first();
  await cell.click();
  await page.fill('#variables td.value input', '300');
  await page.press('#variables td.value input', 'Enter');
  await waitFor(page, () => kestrovan.state.values.get(61) === 300, null, 'the value');
  await settle(page);
  const shown = await command(page, { cmd: 'show', id: 'Window00.gauge21' });
  const needle = shown.elements.find((e) => e.kind === 'needle');
  if (!needle || Math.abs(needle.value - 300) > 1e-6) throw new Error(`the needle reads ${needle && needle.value}`);
  const changed = differingPixels(pixels, await placementPixels(page, 'Window00.gauge21'));
  if (changed < 100) throw new Error(`only ${changed} pixels of the airspeed indicator changed`);
  await page.fill('#filter', '');
});

test('a failure switch hides its elements (system 21: the radios\' digits)', async (page) => {
  await page.click('#side nav button[data-tab="failures"]');
  const pixels = await placementPixels(page, 'Window01.gauge00');
  await page.check('#failures input[data-system="21"]');
  await settle(page);
  const shown = await command(page, { cmd: 'show', id: 'Window01.gauge00' });
  if (!shown.elements.some((e) => e.hidden && e.kind !== 'static')) throw new Error('no element of COM1 is hidden');
  const changed = differingPixels(pixels, await placementPixels(page, 'Window01.gauge00'));
  if (changed < 20) throw new Error(`only ${changed} pixels of the radio changed`);
  await page.uncheck('#failures input[data-system="21"]');
  await page.click('#side nav button[data-tab="events"]');
});

test('the Windows menu closes on Escape and on a click outside; failures are named by system', async (page) => {
  const menu = page.locator('#windows-menu');
  await page.click('#windows-button');
  if (await menu.isHidden()) throw new Error('the menu did not open');
  await page.keyboard.press('Escape');
  if (!(await menu.isHidden())) throw new Error('Escape left the menu open');
  await page.click('#windows-button');
  await page.click('#time');
  if (!(await menu.isHidden())) throw new Error('a click outside left the menu open');
  await page.click('#side nav button[data-tab="failures"]');
  const label = await page.locator('#failures input[data-system="21"]').locator('xpath=..').textContent();
  if (!/21 — avionics/.test(label)) throw new Error(`system 21 is listed as "${label.trim()}"`);
  await page.click('#side nav button[data-tab="variables"]');
});

test('a typed value that is not a number says why in place and changes nothing', async (page) => {
  const before = await value(page, 61);
  await page.fill('#filter', 'indicated airspeed');
  await page.locator('#variables tr:not([hidden]) td.value').first().click();
  await page.fill('#variables td.value input', 'fast');
  await page.press('#variables td.value input', 'Enter');
  const why = page.locator('#variables td.value .why');
  await why.waitFor({ timeout: 2000 });
  if (!/"fast" is not a number/.test(await why.textContent())) throw new Error(`it says "${await why.textContent()}"`);
  if ((await value(page, 61)) !== before) throw new Error('the airspeed changed');
  await page.press('#variables td.value input', 'Escape');
  if (await page.locator('#variables td.value input').count()) throw new Error('Escape left the field open');
  await page.fill('#filter', '');
});

test('day and night, pause and single step', async (page) => {
  await command(page, { cmd: 'pause', paused: true });
  await waitFor(page, () => kestrovan.state.paused, null, 'the pause');
  const cycle = await page.evaluate(() => Number(/cycle (\d+)/.exec(document.getElementById('time').textContent)[1]));
  await sleep(300);
  const still = await page.evaluate(() => Number(/cycle (\d+)/.exec(document.getElementById('time').textContent)[1]));
  if (still !== cycle) throw new Error(`paused, the cycle still went from ${cycle} to ${still}`);
  await page.click('#step');
  await waitFor(page, (c) => Number(/cycle (\d+)/.exec(document.getElementById('time').textContent)[1]) === c + 1, cycle, 'one step');
  await page.click('#pause');
  const day = await placementPixels(page, 'Window00.gauge21');
  await page.click('#lighting');
  await waitFor(page, () => kestrovan.state.night, null, 'night');
  await settle(page);
  const lit = await placementPixels(page, 'Window00.gauge21');
  const changed = differingPixels(day, lit);
  if (changed < 1000) throw new Error(`night changed only ${changed} pixels`);
  // The dimmer's left stop switches the instrument lighting off: the lit dial goes dark.
  await page.$eval('#instruments', (knob) => { knob.value = 0; knob.dispatchEvent(new Event('input')); });
  await waitFor(page, () => kestrovan.state.instruments === 0, null, 'the instrument lighting off');
  await settle(page);
  const dimmed = differingPixels(await placementPixels(page, 'Window00.gauge21'), lit);
  if (dimmed < 1000) throw new Error(`the lighting off changed only ${dimmed} pixels of the lit dial`);
  await page.$eval('#instruments', (knob) => { knob.value = 64; knob.dispatchEvent(new Event('input')); });
  await waitFor(page, () => kestrovan.state.instruments === 1, null, 'the instrument lighting on');
  await page.click('#lighting');
});

test('a cross-site request is refused (command and push channel)', async (page, context, port) => {
  const evil = await context.newPage();
  await evil.route('http://evil.test/**', (route) => route.fulfill({ contentType: 'text/html', body: '<!doctype html><title>evil</title>' }));
  await evil.goto('http://evil.test/');
  const result = await evil.evaluate(async (port) => {
    const socket = await new Promise((resolve) => {
      const ws = new WebSocket(`ws://127.0.0.1:${port}/ws`);
      ws.onopen = () => resolve('opened');
      ws.onerror = () => resolve('refused');
    });
    // A "simple" request needs no preflight: the server itself must refuse it.
    let post;
    try {
      await fetch(`http://127.0.0.1:${port}/command`, { method: 'POST', mode: 'no-cors', headers: { 'Content-Type': 'text/plain' }, body: '{"cmd":"fail","system":3}' });
      post = 'sent';
    } catch { post = 'blocked'; }
    return { socket, post };
  }, port);
  await evil.close();
  if (result.socket !== 'refused') throw new Error(`the push channel ${result.socket} for another site`);
  const systems = await command(page, { cmd: 'systems' });
  if (systems.systems.some((s) => s.system === 3 && s.failed)) throw new Error('the cross-site command failed system 3');
  const direct = await fetch(`http://127.0.0.1:${port}/command`, { method: 'POST', headers: { Origin: 'http://evil.test', 'Content-Type': 'application/json' }, body: '{"cmd":"fail","system":3}' });
  if (direct.status !== 403) throw new Error(`a command with a foreign Origin got ${direct.status}`);
});

// The overlay's own canvas over window 0, as RGBA at an overlay pixel.
const overlayPixel = (page, x, y) => page.evaluate(([x, y]) =>
  Array.from(kestrovan.state.windows.get(0).overlay.getContext('2d').getImageData(x, y, 1, 1).data), [x, y]);

test('the overlay outlines each placement and names the element under the pointer', async (page) => {
  await page.keyboard.press('o');
  await waitFor(page, () => kestrovan.state.overlay.on && kestrovan.state.overlay.inspected.size > 60, null, 'the overlay and its placements');
  await sleep(100);
  // The airspeed indicator's box on the overlay canvas: its left edge in
  // the box colour, the panel between two gauges left clear.
  const edge = await page.evaluate(() => {
    const win = kestrovan.state.windows.get(0);
    const p = win.info.placements.find((q) => q.id === 'Window00.gauge21');
    const k = win.overlay.width / win.info.width;
    // The nearest overlay pixel left of the box that is 3 window pixels
    // clear of every placement.
    const y = p.y + p.height / 2;
    let gap = null;
    for (let x = p.x - 3; x > 0 && gap === null; --x)
      if (!win.info.placements.some((q) => x > q.x - 3 && x < q.x + q.width + 3 && y > q.y - 3 && y < q.y + q.height + 3)) gap = x;
    return { x: Math.round(p.x * k) + 1, y: Math.round(y * k), gap: gap === null ? null : Math.round(gap * k) };
  });
  const [r, g, b, a] = await overlayPixel(page, edge.x - 1, edge.y);
  if (!(a === 255 && r > 200 && g > 170 && b < 120)) throw new Error(`the box edge is rgba(${r}, ${g}, ${b}, ${a})`);
  if (edge.gap === null) throw new Error('no gap left of the airspeed indicator');
  const clear = await overlayPixel(page, edge.gap, edge.y);
  if (clear[3] !== 0) throw new Error(`the gap beside the box is rgba(${clear})`);
  // A pixel of the long pointer, found by asking the server, then pointed at.
  const needle = await page.evaluate(async () => {
    const shown = await kestrovan.command({ cmd: 'inspect', id: 'Window00.gauge21' });
    const o = shown.elements[1].outline;
    for (let t = 0.9; t > 0.3; t -= 0.05) {
      const centre = [o.x + o.width / 2, o.y + o.height / 2];
      for (const [x, y] of [[o.x + o.width * t, centre[1]], [centre[0], o.y + o.height * t], [o.x + o.width * t, o.y + o.height * t],
                            [o.x + o.width * (1 - t), o.y + o.height * t], [o.x + o.width * t, o.y + o.height * (1 - t)], [o.x + o.width * (1 - t), o.y + o.height * (1 - t)]]) {
        const at = await kestrovan.command({ cmd: 'inspect', id: 'Window00.gauge21', x: Math.floor(x), y: Math.floor(y) });
        if (at.at.element === 1) return [Math.floor(x), Math.floor(y)];
      }
    }
    return null;
  });
  if (!needle) throw new Error('no pixel of the long pointer found');
  const at = await screenPoint(page, 'Window00.gauge21', needle[0], needle[1]);
  await page.mouse.move(at.x - 3, at.y);
  await page.mouse.move(at.x, at.y);
  await waitFor(page, () => /element 1 · needle/.test(document.getElementById('overlay-readout').textContent), null, 'the element in the readout');
  const readout = await page.textContent('#overlay-readout');
  const airspeed = await value(page, 61);
  const shown = /indicated airspeed = ([-\d.]+)/.exec(readout);
  if (!shown || Math.abs(Number(shown[1]) - airspeed) > 0.01 * Math.max(1, Math.abs(airspeed)))
    throw new Error(`the readout says "${readout}" (airspeed ${airspeed})`);
  if (!new RegExp(`Window00\\.gauge21\\) at ${needle[0]}, ${needle[1]}`).test(readout)) throw new Error(`the readout says "${readout}", not gauge pixel ${needle}`);
  if (!/^panel \d+, \d+/.test(readout)) throw new Error(`no panel pixel in "${readout}"`);
  if (shots) await page.screenshot({ path: path.join(shots, 'overlay.png') });
});

test('with the overlay on a click selects a gauge (not sent to it) and the Inspect tab lists its elements live', async (page) => {
  // The altimeter's baro knob: its first child area that takes clicks.
  const knob = await page.evaluate(async () => {
    const shown = await kestrovan.command({ cmd: 'inspect', id: 'Window00.gauge23' });
    const area = shown.areas.find((a) => a.kind === 'child' && a.cursor !== 'none' && !a.drag);
    return [Math.floor(area.x + area.width / 4), Math.floor(area.y + area.height / 2)];
  });
  const at = await screenPoint(page, 'Window00.gauge23', knob[0], knob[1]);
  // The mouse commands the page sends, counted at the socket.
  await page.evaluate(() => {
    const socket = kestrovan.state.socket;
    kestrovan.sentClicks = 0;
    const send = socket.send.bind(socket);
    socket.send = (data) => { if (/"cmd":"mouse".*"action":"click"/.test(data)) kestrovan.sentClicks++; send(data); };
  });
  const logged = await page.evaluate(() => kestrovan.state.eventLines);
  const before = await command(page, { cmd: 'values' });
  await page.mouse.click(at.x, at.y);
  await waitFor(page, () => kestrovan.state.overlay.selected === 'Window00.gauge23', null, 'the selection');
  await waitFor(page, () => !document.getElementById('tab-inspect').hidden && document.querySelectorAll('#inspect-elements tbody tr').length > 3, null, 'the Inspect tab');
  await settle(page);
  const after = await command(page, { cmd: 'values' });
  const moved = Object.keys(before.values).filter((t) => before.values[t] !== after.values[t]);
  if (moved.length) throw new Error(`the selecting click changed tokens ${moved}`);
  if (await page.evaluate(() => kestrovan.sentClicks) !== 0) throw new Error('the selecting click went to the gauge');
  const head = await page.textContent('#inspect-head');
  if (!/Altimeter — Window00\.gauge23/.test(head)) throw new Error(`the Inspect tab heads "${head}"`);
  const kinds = await page.$$eval('#inspect-elements tbody tr td:nth-child(2)', (cells) => cells.map((c) => c.textContent));
  if (!kinds.includes('needle') || kinds[0] !== 'static') throw new Error(`the elements' kinds: ${kinds}`);
  // The selected gauge takes its clicks: the knob turns, and its elements' rows follow.
  const table = await page.textContent('#inspect-elements tbody');
  await page.mouse.click(at.x, at.y);
  await waitFor(page, () => kestrovan.sentClicks === 1, null, 'the click to go to the selected gauge');
  await waitFor(page, (n) => kestrovan.state.eventLines > n, logged, 'the knob\'s event');
  await waitFor(page, (t) => document.querySelector('#inspect-elements tbody').textContent !== t, table, 'the rows to follow the knob');
  if (shots) await page.screenshot({ path: path.join(shots, 'overlay_selected.png') });
  // A click beside every gauge ends the selection; o switches the overlay off.
  const beside = await page.evaluate(() => {
    const win = kestrovan.state.windows.get(0);
    const p = win.info.placements.find((q) => q.id === 'Window00.gauge21');
    const y = p.y + p.height / 2;
    let x = p.x - 3;
    while (x > 0 && win.info.placements.some((q) => x > q.x - 3 && x < q.x + q.width + 3 && y > q.y - 3 && y < q.y + q.height + 3)) --x;
    const r = win.canvas.getBoundingClientRect();
    return { x: r.left + (x * r.width) / win.canvas.width, y: r.top + (y * r.height) / win.canvas.height };
  });
  await page.mouse.click(beside.x, beside.y);
  await waitFor(page, () => kestrovan.state.overlay.selected === null, null, 'the selection to end');
  await page.keyboard.press('o');
  if (await page.evaluate(() => kestrovan.state.overlay.on || !kestrovan.state.windows.get(0).overlay.hidden)) throw new Error('the overlay stayed on');
  await page.click('#side nav button[data-tab="variables"]');
});

// Decodes a PNG in the page: the RGBA of a rectangle of it.
const pngPixels = (page, png, rect) => page.evaluate(async ([data, rect]) => {
  const image = new Image();
  image.src = `data:image/png;base64,${data}`;
  await image.decode();
  const canvas = document.createElement('canvas');
  canvas.width = image.width;
  canvas.height = image.height;
  const g = canvas.getContext('2d');
  g.drawImage(image, 0, 0);
  return Array.from(g.getImageData(rect.x, rect.y, rect.width, rect.height).data);
}, [png.toString('base64'), rect]);

test('1:1 draws the panel pixel for pixel: the registration plate on the screen is the render\'s, at its panel pixels', async (page) => {
  const rendered = path.join(process.env.TMPDIR || '/tmp', `kestrovan_browser_${process.pid}_window0.png`);
  execFileSync(program, ['render', '--window', '0', '-o', rendered]);
  // The other windows, opened by cases before, would lie over the main one's plate.
  const opened = await page.evaluate(() => Object.keys(kestrovan.state.shown).filter((n) => n !== '0' && kestrovan.state.shown[n]));
  for (const n of opened) await command(page, { cmd: 'window', window: Number(n), shown: false });
  await waitFor(page, () => Object.entries(kestrovan.state.shown).every(([n, shown]) => n === '0' || !shown), null, 'the other windows to close');
  await page.keyboard.press('1');
  await waitFor(page, () => kestrovan.state.view.oneToOne && kestrovan.state.layout.scale === 1 && kestrovan.state.viewScale === 1, null, 'the server to draw at 1:1');
  await settle(page);
  // The plate sits low on the panel: the wheel scrolls there (as far as the panel's edge).
  const area = await page.evaluate(() => { const r = document.getElementById('screen-area').getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });
  await page.mouse.move(area.x, area.y);
  await page.mouse.wheel(0, 3000);
  await sleep(100);
  const fit = await page.evaluate(() => {
    const win = kestrovan.state.windows.get(0);
    const r = win.canvas.getBoundingClientRect();
    const p = win.info.placements.find((q) => q.id === 'Window00.gauge34');
    return { width: r.width, canvas: win.canvas.width, left: r.left, top: r.top, ratio: devicePixelRatio, p: { x: p.x, y: p.y, width: p.width, height: p.height } };
  });
  if (fit.width * fit.ratio !== fit.canvas) throw new Error(`${fit.canvas} canvas pixels take ${fit.width * fit.ratio} device pixels`);
  if (fit.left !== Math.round(fit.left) || fit.top !== Math.round(fit.top)) throw new Error(`the panel sits at ${fit.left}, ${fit.top}`);
  const rect = { x: fit.p.x + 4, y: fit.p.y + 2, width: fit.p.width - 8, height: fit.p.height - 4 };
  const shot = await page.screenshot({ clip: { x: fit.left + rect.x, y: fit.top + rect.y, width: rect.width, height: rect.height } });
  const seen = await pngPixels(page, shot, { x: 0, y: 0, width: rect.width, height: rect.height });
  const drawn = await pngPixels(page, readFileSync(rendered), rect);
  unlinkSync(rendered);
  const near = (a, i, b, j) => Math.abs(a[i] - b[j]) + Math.abs(a[i + 1] - b[j + 1]) + Math.abs(a[i + 2] - b[j + 2]) <= 6;
  let wrong = 0, detail = 0;
  for (let i = 0; i < seen.length; i += 4) {
    if (!near(seen, i, drawn, i)) wrong++;
    // Against its right neighbour: a plate shown one pixel off would differ here.
    if ((i / 4) % rect.width < rect.width - 1 && !near(drawn, i, drawn, i + 4)) detail++;
  }
  if (detail < 20) throw new Error(`the plate shows too little detail to tell a shift (${detail} pixels)`);
  if (wrong > 0) throw new Error(`${wrong} of ${rect.width * rect.height} plate pixels differ from the render`);
  if (shots) await page.screenshot({ path: path.join(shots, 'one_to_one.png') });
  await page.keyboard.press('1');
  await waitFor(page, () => !kestrovan.state.view.oneToOne && Math.abs(kestrovan.state.viewScale - kestrovan.state.layout.scale) < 1 / 32, null, 'the fitted view again');
  await settle(page);
});

test('the bar is one row at 1280 x 720 and at 1500 x 900', async (page) => {
  for (const [width, height] of [[1280, 720], [1500, 900]]) {
    await page.setViewportSize({ width, height });
    await sleep(100);
    const rows = await page.evaluate(() => {
      const bar = document.getElementById('bar');
      const items = [...bar.children].filter((e) => e.offsetParent !== null);
      const tops = items.map((e) => { const r = e.getBoundingClientRect(); return (r.top + r.bottom) / 2; });
      const button = document.getElementById('pause').getBoundingClientRect().height;
      return { spread: Math.max(...tops) - Math.min(...tops), height: bar.getBoundingClientRect().height, button, right: Math.max(...items.map((e) => e.getBoundingClientRect().right)) };
    });
    if (rows.spread > 4 || rows.height > rows.button * 1.6 || rows.right > width)
      throw new Error(`at ${width} x ${height} the bar is ${rows.height} px high (a button ${rows.button}), its items' middles ${rows.spread} px apart in height, reaching ${rows.right} px`);
  }
  await waitFor(page, () => Math.abs(kestrovan.state.viewScale - kestrovan.state.layout.scale) < 1 / 32, null, 'the view scale');
});

test('a value typed in the side panel holds against the flight for 5 s, and is released', async (page) => {
  await page.fill('#filter', 'indicated airspeed');
  await page.locator('#variables tr:not([hidden]) td.value').first().click();
  await page.fill('#variables td.value input', '300');
  await page.press('#variables td.value input', 'Enter');
  await waitFor(page, () => kestrovan.state.held.includes(61), null, 'airspeed in the held list');
  const held = page.locator('#held-list li[data-token="61"]');
  if (!(await held.isVisible())) throw new Error('the held list does not show the airspeed');
  const start = await page.evaluate(() => kestrovan.state.stats.cycles);
  for (let second = 0; second < 5; ++second) {
    await sleep(1000);
    const now = await value(page, 61);
    if (now !== 300) throw new Error(`after ${second + 1} s of the flight the airspeed reads ${now}`);
  }
  const cycles = (await page.evaluate(() => kestrovan.state.stats.cycles)) - start;
  if (cycles < 60) throw new Error(`the flight ran only ${cycles} cycles in 5 s`);
  if (shots) await page.screenshot({ path: path.join(shots, 'held_airspeed.png') });
  await held.locator('button').click();
  await waitFor(page, () => !kestrovan.state.held.includes(61), null, 'the release');
  await waitFor(page, () => kestrovan.state.values.get(61) < 250, null, 'the flight to fly the airspeed again');
  if (!(await page.locator('#held').isHidden())) throw new Error('the held list stays with nothing held');
  await page.fill('#filter', '');
}, 'flight');

test('a throttle dragged during the flight stays where it was put until released', async (page) => {
  await openWindow(page, 2);
  const logged = await page.evaluate(() => kestrovan.state.eventLines);
  await dragThrottle(page, 12);
  const events = await throttleEvents(page, logged);
  if (events.length < 3 || events.some((v, i) => i > 0 && v > events[i - 1]))
    throw new Error(`the lever's events are not monotonic: ${events}`);
  const dragged = await value(page, 558);
  if (!(dragged < 0.3)) throw new Error(`the lever reads ${dragged} after the drag (the flight keys 0.7)`);
  await sleep(1500);
  const later = await value(page, 558);
  if (later !== dragged) throw new Error(`the flight moved the dragged lever from ${dragged} to ${later}`);
  const held = await page.evaluate(() => kestrovan.state.held);
  if (!held.includes(558)) throw new Error(`the lever is not held: ${held}`);
  if (shots) await page.screenshot({ path: path.join(shots, 'held_throttle.png') });
  await page.click('#release-all');
  await waitFor(page, () => kestrovan.state.held.length === 0, null, 'release all');
  await waitFor(page, () => kestrovan.state.values.get(558) > 0.6, null, 'the flight to fly the lever again');
}, 'flight');

test('after seconds of flight the page shows every window pixel for pixel as a page opened now', async (page, context) => {
  await openWindow(page, 1);
  await sleep(2000);
  await page.evaluate(() => kestrovan.command({ cmd: 'pause', paused: true }));
  const fresh = await context.newPage();
  try {
    await fresh.goto(page.url());
    await waitFor(fresh, () => kestrovan.state.layout && kestrovan.state.framesReceived >= 2, null, 'the second page\'s frames', 15000);
    await sleep(1000);  // at the view scale it asks (the first page's)
    const pixels = (p) => p.evaluate(() => [...kestrovan.state.windows.values()]
      .filter((w) => kestrovan.state.shown[w.info.number])
      .map((w) => ({ number: w.info.number, data: Array.from(w.context.getImageData(0, 0, w.canvas.width, w.canvas.height).data) })));
    const followed = await pixels(page), opened = await pixels(fresh);
    if (followed.length < 2) throw new Error(`only ${followed.length} windows shown`);
    for (const win of followed) {
      const other = opened.find((w) => w.number === win.number);
      if (!other || other.data.length !== win.data.length) throw new Error(`window ${win.number} has another size on the new page`);
      const at = win.data.findIndex((v, i) => v !== other.data[i]);
      if (at >= 0) throw new Error(`window ${win.number} differs at pixel ${at >> 2}`);
    }
  } finally {
    await fresh.close();
    await page.evaluate(() => kestrovan.command({ cmd: 'pause', paused: false }));
  }
}, 'flight');

test('a new view scale keeps the window\'s last picture until the server draws the new size', async (page) => {
  const size = page.viewportSize();
  const lowestLit = async (width, height) => {
    const before = await page.evaluate(() => kestrovan.state.layout);
    await page.setViewportSize({ width, height });
    // Every paint until a second after the new layout: how much of the main
    // window shows anything (a sample of its pixels' alpha).
    return page.evaluate(() => new Promise((resolve) => {
      const old = kestrovan.state.layout;
      let lowest = 1, looked = 0;
      const t0 = performance.now();
      const look = () => {
        if (kestrovan.state.layout !== old) {
          const win = kestrovan.state.windows.values().next().value;
          const data = win.context.getImageData(0, 0, win.canvas.width, win.canvas.height).data;
          let lit = 0, all = 0;
          for (let i = 3; i < data.length; i += 4 * 97, ++all) if (data[i] > 0) ++lit;
          lowest = Math.min(lowest, lit / all);
          ++looked;
        }
        if (performance.now() - t0 < 1500) requestAnimationFrame(look);
        else resolve({ lowest, looked });
      };
      look();
    }));
  };
  try {
    for (const [width, height] of [[1600, 1000], [1280, 720]]) {
      const { lowest, looked } = await lowestLit(width, height);
      if (looked === 0) throw new Error(`no new layout at ${width}×${height}`);
      if (lowest < 0.9) throw new Error(`at ${width}×${height} the main window went ${Math.round((1 - lowest) * 100)} % blank before its first frame`);
    }
  } finally {
    await page.setViewportSize(size);
  }
}, 'flight');

// ---- touch: a tablet in chromium's touch emulation ----

// Fingers through the DevTools protocol (Playwright's touchscreen only
// taps): each event lists every finger still down, at its place.
async function fingers(page) {
  const cdp = await page.context().newCDPSession(page);
  const down = new Map();
  const send = (type) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: [...down].map(([id, p]) => ({ id, x: p.x, y: p.y })),
  });
  return {
    async press(id, p) { down.set(id, p); await send('touchStart'); },
    async move(moves) { for (const [id, p] of Object.entries(moves)) down.set(Number(id), p); await send('touchMove'); },
    // The fingers left down stay (a move listing them); the last lifts all.
    async lift(id) { down.delete(id); await send(down.size ? 'touchMove' : 'touchEnd'); },
  };
}

// The commands the page sends from now on, as it sends them.
async function watchCommands(page) {
  await page.evaluate(() => {
    window.sentCommands = [];
    if (window.watchingCommands) return;
    window.watchingCommands = true;
    const send = WebSocket.prototype.send;
    WebSocket.prototype.send = function (data) {
      if (typeof data === 'string') window.sentCommands.push(JSON.parse(data));
      return send.call(this, data);
    };
  });
}
const sentMouse = (page) => page.evaluate(() => window.sentCommands.filter((c) => c.cmd === 'mouse'));

async function openWindowByTouch(page, number) {
  await page.tap('#windows-button');
  await page.tap(`#windows-menu input[data-window="${number}"]`);
  await page.tap('#windows-button');
  await waitFor(page, (n) => kestrovan.state.shown[n] === true, String(number), `window ${number} to open`);
  await settle(page);
}

// The page's view back to the whole panel, by the Fit button.
async function fitByTouch(page) {
  if (await page.locator('#fit').isVisible()) await page.tap('#fit');
  await waitFor(page, () => kestrovan.state.view.zoom === 1, null, 'the fitted panel');
}

test('a tap retunes COM1 as a click does, once; a finger held on the knob repeats as the mouse does', async (page) => {
  await openWindowByTouch(page, 1);
  const before = await value(page, 23);
  const at = await screenPoint(page, 'Window01.gauge00', 20, 110);  // whole MHz knob, left half
  await page.touchscreen.tap(at.x, at.y);
  await waitFor(page, (b) => kestrovan.state.values.get(23) !== b, before, 'COM1 to change');
  await sleep(400);  // a knob that repeats: a tap is still one step
  const after = await value(page, 23);
  if (com1WholeMhz(after) !== com1WholeMhz(before) - 1)
    throw new Error(`COM1 went from ${before.toString(16)} to ${after.toString(16)}`);
  const up = await screenPoint(page, 'Window01.gauge00', 47, 110);  // whole MHz knob, right half
  const hand = await fingers(page);
  await hand.press(1, up);
  await sleep(300);
  if (await page.locator('.press-ring').count()) throw new Error('a ring round a knob that repeats');
  await sleep(350);
  await hand.lift(1);
  await sleep(300);
  const steps = com1WholeMhz(await value(page, 23)) - com1WholeMhz(after);
  // 1 + floor(650 / 100) = 7 under the mouse; a finger waits 80 ms for a
  // second one before it acts, and the page's timer may slip one.
  if (steps < 4 || steps > 8) throw new Error(`the knob stepped ${steps} times in a 650 ms hold`);
  // Closed by its title bar's button: the radio stack covers the standby instruments.
  await page.tap('.window[data-window="1"] .title button');
  await waitFor(page, () => kestrovan.state.shown['1'] === false, null, 'the radio stack to close');
}, 'touch');

test('a long press is a right click, with a ring while it waits; a tap there is a left click', async (page) => {
  // The standby gyro's heading bug knob, left half: a left click turns
  // the bug 1 degree down, a right click 10.
  const knob = await screenPoint(page, 'Window00.gauge33', 12, 268);
  const hand = await fingers(page);
  for (const [what, hold, step] of [['tap', 60, -1], ['long press', 800, -10]]) {
    const before = await value(page, 855);
    await hand.press(1, knob);
    if (hold > 500) {
      await sleep(300);
      if (!(await page.locator('.press-ring').count())) throw new Error('no ring while the finger waits');
      await sleep(hold - 300);
      if (await page.locator('.press-ring').count()) throw new Error('the ring stays after the long press');
    } else {
      await sleep(hold);
    }
    await hand.lift(1);
    await sleep(300);
    const after = await value(page, 855);
    const turned = ((after - before + 540) % 360) - 180;
    if (turned !== step) throw new Error(`a ${what} turned the heading bug ${turned} degrees (${before} to ${after})`);
  }
}, 'touch');

test('a long press shows the area\'s tooltip and clicks nothing where the area takes no right click', async (page) => {
  await watchCommands(page);
  const plate = await screenPoint(page, 'Window00.gauge34', 75, 12);  // the registration plate
  const hand = await fingers(page);
  await hand.press(1, plate);
  await sleep(700);
  await hand.lift(1);
  if (!(await page.locator('#tooltip').isVisible())) throw new Error('no tooltip after the long press');
  const text = await page.textContent('#tooltip');
  if (text !== 'Registration number') throw new Error(`the tooltip says "${text}"`);
  const clicks = (await sentMouse(page)).filter((c) => c.action !== 'move');
  if (clicks.length) throw new Error(`the long press sent ${JSON.stringify(clicks)}`);
}, 'touch');

test('one finger drags a thrust lever: pressed once, monotonic events, released', async (page) => {
  await openWindowByTouch(page, 2);
  await watchCommands(page);
  const logged = await page.evaluate(() => kestrovan.state.eventLines);
  const from = await screenPoint(page, 'Window02.gauge00', 41, 60);
  const to = await screenPoint(page, 'Window02.gauge00', 41, 240);
  const hand = await fingers(page);
  await hand.press(1, from);
  for (let i = 1; i <= 10; ++i) {
    await hand.move({ 1: { x: from.x, y: from.y + ((to.y - from.y) * i) / 10 } });
    await sleep(30);
  }
  await hand.lift(1);
  await sleep(300);
  const events = await throttleEvents(page, logged);
  if (events.length < 3 || events.some((v, i) => i > 0 && v > events[i - 1]))
    throw new Error(`the lever's events are not monotonic: ${events}`);
  const after = await value(page, 558);
  if (!(Math.abs(after - (1 - 238 / 269)) < 0.05)) throw new Error(`throttle 1 reads ${after} after the drag`);
  const sent = await sentMouse(page);
  const presses = sent.filter((c) => c.action === 'drag' && 'from_x' in c).length;
  const releases = sent.filter((c) => c.action === 'release').length;
  if (presses !== 1 || releases !== 1 || sent.some((c) => c.action === 'click'))
    throw new Error(`the drag sent ${presses} presses, ${releases} releases: ${JSON.stringify(sent.map((c) => c.action))}`);
}, 'touch');

test('two fingers zoom into the panel about their middle and send the gauges nothing; Fit goes back', async (page) => {
  // The fingers land 30 ms apart on the attitude indicator, then spread
  // apart: the panel zooms, and no mouse command goes out.
  await watchCommands(page);
  const a = await screenPoint(page, 'Window00.gauge22', 125, 125);
  const b = { x: a.x + 60, y: a.y + 30 };
  const panelPoint = (p) => page.evaluate(({ x, y }) => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { u: (x - r.left) / r.width, v: (y - r.top) / r.height };
  }, p);
  const under = await panelPoint({ x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 });
  const hand = await fingers(page);
  await hand.press(1, a);
  await sleep(30);
  await hand.press(2, b);
  let pa = a, pb = b;
  for (let i = 1; i <= 8; ++i) {
    pa = { x: a.x - 10 * i, y: a.y - 6 * i };
    pb = { x: b.x + 10 * i, y: b.y + 6 * i };
    await hand.move({ 1: pa, 2: pb });
    await sleep(20);
  }
  await hand.lift(2);
  await hand.lift(1);
  try {
    const zoom = await page.evaluate(() => kestrovan.state.view.zoom);
    const spread = Math.hypot(pa.x - pb.x, pa.y - pb.y) / Math.hypot(a.x - b.x, a.y - b.y);
    if (!(zoom > 1.5 && Math.abs(zoom - spread) < 0.05)) throw new Error(`zoom ${zoom} after a pinch of ${spread.toFixed(2)}`);
    const now = await panelPoint({ x: (pa.x + pb.x) / 2, y: (pa.y + pb.y) / 2 });
    if (Math.abs(now.u - under.u) > 0.005 || Math.abs(now.v - under.v) > 0.005)
      throw new Error(`the point under the fingers moved from ${JSON.stringify(under)} to ${JSON.stringify(now)}`);
    await sleep(300);
    const sent = await sentMouse(page);
    if (sent.length) throw new Error(`the pinch sent ${JSON.stringify(sent)}`);
    if (shots) {
      await waitLoaded(page);
      await page.screenshot({ path: path.join(shots, 'touch_pinched.png') });
    }
    await page.tap('#fit');
    await waitFor(page, () => kestrovan.state.view.zoom === 1, null, 'Fit to zoom out');
    if (await page.locator('#fit').isVisible()) throw new Error('Fit stays at the fitted panel');
  } finally {
    await page.evaluate(() => document.getElementById('fit').click());  // the next cases' fitted panel
  }
}, 'touch');

test('a second finger on a lever being dragged releases it and zooms instead', async (page) => {
  await waitLoaded(page);
  await watchCommands(page);
  const from = await screenPoint(page, 'Window02.gauge00', 41, 200);
  const hand = await fingers(page);
  await hand.press(1, from);
  for (let i = 1; i <= 4; ++i) {
    await hand.move({ 1: { x: from.x, y: from.y - 8 * i } });
    await sleep(40);
  }
  await waitFor(page, () => window.sentCommands.some((c) => c.action === 'drag' && 'from_x' in c), null, 'the drag\'s press');
  await sleep(200);
  const pressed = (await sentMouse(page)).length;
  const second = { x: from.x + 80, y: from.y - 32 };
  await hand.press(2, second);
  for (let i = 1; i <= 5; ++i) {
    await hand.move({ 1: { x: from.x - 10 * i, y: from.y - 32 }, 2: { x: second.x + 10 * i, y: second.y } });
    await sleep(30);
  }
  await hand.lift(1);
  await hand.lift(2);
  try {
    await sleep(300);
    const after = (await sentMouse(page)).slice(pressed);
    if (after.length !== 1 || after[0].action !== 'release')
      throw new Error(`after the second finger the page sent ${JSON.stringify(after.map((c) => c.action))}`);
    if (!((await page.evaluate(() => kestrovan.state.view.zoom)) > 1)) throw new Error('the two fingers did not zoom');
  } finally {
    await fitByTouch(page);
  }
}, 'touch');

// Where the side panel, the screen area and the main window are.
const boxes = (page) => page.evaluate(() => {
  const box = (element) => element.getBoundingClientRect().toJSON();
  return { width: innerWidth, height: innerHeight, side: box(document.getElementById('side')),
           area: box(document.getElementById('screen-area')), main: box(document.querySelector('.window.main')),
           drawer: document.body.classList.contains('drawer') };
});

// The main window fills the screen area across or down, inside it (the
// scale snaps down to whole device pixels, so nearly).
function fillsArea({ area, main }) {
  const inside = main.left >= area.left - 1 && main.right <= area.right + 1 && main.top >= area.top - 1 && main.bottom <= area.bottom + 1;
  return inside && Math.max(main.width / area.width, main.height / area.height) > 0.9;
}

test('a lever dragged by a finger while a new layout makes the windows again follows on and is released', async (page) => {
  await waitLoaded(page);
  await watchCommands(page);
  const from = await screenPoint(page, 'Window02.gauge00', 41, 120);
  const hand = await fingers(page);
  await hand.press(1, from);
  await waitFor(page, () => window.sentCommands.some((c) => c.action === 'move'), null, 'the press to ask its area');
  // Another view scale: the server sends a new layout, and the page makes
  // its windows again under the finger.
  const scale = await page.evaluate(() => kestrovan.state.layout.scale);
  await command(page, { cmd: 'view', scale: scale === 1 ? 0.75 : 1 });
  await waitFor(page, (s) => kestrovan.state.layout.scale !== s, scale, 'the new layout');
  for (let i = 1; i <= 4; ++i) {
    await hand.move({ 1: { x: from.x, y: from.y + 10 * i } });
    await sleep(40);
  }
  await hand.lift(1);
  await sleep(300);
  const sent = (await sentMouse(page)).filter((c) => c.action !== 'move');
  const drags = sent.filter((c) => c.action === 'drag');
  if (!drags.length || !('from_x' in drags[0]) || sent.at(-1).action !== 'release' || sent.some((c) => !Number.isFinite(c.x)))
    throw new Error(`the drag sent ${JSON.stringify(sent)}`);
  await waitLoaded(page);  // back at the scale the page asks for
}, 'touch');

test('on a tablet the side panel is a drawer: closed at the start, slid over the panel and back by its button', async (page) => {
  await waitLoaded(page);
  const at = await boxes(page);
  if (!at.drawer || at.side.left < at.width) throw new Error(`the side panel starts at ${at.side.left} of ${at.width}`);
  if (Math.abs(at.area.width - at.width) > 0.5 || !fillsArea(at)) throw new Error(`the panel does not fill the screen: ${JSON.stringify(at)}`);
  await page.tap('#side-toggle');
  await waitFor(page, () => { const r = document.getElementById('side').getBoundingClientRect(); return r.right <= innerWidth + 0.5 && r.left < innerWidth - 100; }, null, 'the drawer to open');
  const open = await boxes(page);
  if (['left', 'top', 'width', 'height'].some((k) => Math.abs(open.main[k] - at.main[k]) > 1))
    throw new Error(`the panel moved under the drawer: ${JSON.stringify(at.main)} to ${JSON.stringify(open.main)}`);
  // What a finger hits, 44 px at least each way.
  const small = await page.evaluate(() => [...document.querySelectorAll('#bar button, #bar label.button, #side button, #side input')]
    .filter((e) => e.offsetParent !== null)
    .map((e) => ({ e: e.id || e.textContent.trim() || e.type, r: e.getBoundingClientRect() }))
    .filter(({ r }) => r.width < 44 || r.height < 44).map(({ e, r }) => `${e} ${Math.round(r.width)}x${Math.round(r.height)}`));
  if (small.length) throw new Error(`targets under 44 px: ${small.join(', ')}`);
  if (shots) await page.screenshot({ path: path.join(shots, 'touch_drawer_open.png') });
  await page.tap('#side-toggle');
  await waitFor(page, () => document.getElementById('side').getBoundingClientRect().left >= innerWidth, null, 'the drawer to close');
}, 'touch');

test('the panel fills the screen area in landscape and in portrait', async (page) => {
  const landscape = await boxes(page);
  if (!fillsArea(landscape)) throw new Error(`landscape: ${JSON.stringify(landscape)}`);
  await page.setViewportSize({ width: 768, height: 1024 });
  try {
    await waitFor(page, () => innerWidth === 768, null, 'the portrait viewport');
    await sleep(300);  // the new size asked for, then drawn
    await waitLoaded(page);
    const portrait = await boxes(page);
    if (!fillsArea(portrait) || portrait.main.width < 0.9 * 768) throw new Error(`portrait: ${JSON.stringify(portrait)}`);
    if (shots) await page.screenshot({ path: path.join(shots, 'touch_portrait.png') });
  } finally {
    await page.setViewportSize({ width: 1024, height: 768 });
    await sleep(300);
    await waitLoaded(page);
  }
}, 'touch');

test('the screen is kept on while the cockpit runs', async (page) => {
  await waitFor(page, () => kestrovan.state.wakeLock === 'held', null, 'the wake lock');
}, 'touch');

test('the page can go on a home screen: chromium finds its manifest and icons installable', async (page) => {
  const cdp = await page.context().newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  // A test's browser context is incognito, which alone keeps it from installing.
  const errors = installabilityErrors.filter((e) => e.errorId !== 'in-incognito');
  if (errors.length) throw new Error(`not installable: ${JSON.stringify(errors)}`);
  await cdp.detach();
});

test('the side panel folds away beside the panel, which grows, and stays folded after a reload', async (page) => {
  const before = await boxes(page);
  await page.click('#side-toggle');
  await waitFor(page, () => document.getElementById('side').offsetParent === null, null, 'the fold');
  await sleep(300);
  const folded = await boxes(page);
  if (Math.abs(folded.area.width - folded.width) > 0.5) throw new Error(`the screen area is ${folded.area.width} of ${folded.width}`);
  if (!(folded.main.width > before.main.width + 50) || !fillsArea(folded)) throw new Error(`the panel did not grow: ${before.main.width} to ${folded.main.width}`);
  await page.reload();
  await waitLoaded(page);
  if (await page.locator('#side').isVisible()) throw new Error('the side panel is back after a reload');
  await page.click('#side-toggle');
  await page.locator('#side').waitFor({ state: 'visible', timeout: 2000 });
  await page.reload();
  await waitLoaded(page);
  if (!(await page.locator('#side').isVisible())) throw new Error('unfolded, the side panel stays folded after a reload');
});

// ---- the timeline bar ----

const here = path.dirname(fileURLToPath(import.meta.url));
const flightState = (page) => page.evaluate(() => ({ ...kestrovan.state.timeline }));

// Resizes the page until the panel is drawn at one panel pixel a pixel.
async function viewAtScaleOne(page) {
  const { extraWidth, extraHeight, panelHeight } = await page.evaluate(() => {
    const area = document.getElementById('screen-area').getBoundingClientRect();
    const main = kestrovan.state.layout.windows[0];
    return { extraWidth: innerWidth - area.width, extraHeight: innerHeight - area.height, panelHeight: main.height / kestrovan.state.layout.scale };
  });
  await page.setViewportSize({ width: Math.ceil(1600 + extraWidth), height: Math.ceil(panelHeight + extraHeight) });
  await waitFor(page, () => kestrovan.state.layout.scale === 1, null, 'the view at scale 1', 5000);
  await settle(page);
}

test('seek to a cycle shows that cycle\'s panel, pixel for pixel as play draws it', async (page) => {
  if (!(await page.isVisible('#timeline'))) throw new Error('no timeline bar for a timeline flight');
  await page.click('#tl-restart');
  // Paused by name: the bar's button toggles what the last state said.
  await command(page, { cmd: 'pause', paused: true });
  await waitFor(page, () => kestrovan.state.paused, null, 'the pause');
  await viewAtScaleOne(page);
  // Forward to late in the approach, then the cursor dragged back.
  await page.locator('#tl-seek').fill('2400');
  await waitFor(page, () => kestrovan.state.timeline.cycle === 2400, null, 'the seek forward');
  const box = await page.locator('#tl-seek').boundingBox();
  const x = (cycle) => box.x + 6 + ((box.width - 12) * cycle) / 2699;
  await page.mouse.move(x(2400), box.y + box.height / 2);
  await page.mouse.down();
  await page.mouse.move(x(1800), box.y + box.height / 2, { steps: 6 });
  await page.mouse.move(x(1500), box.y + box.height / 2, { steps: 6 });
  await page.mouse.up();
  await waitFor(page, () => !kestrovan.state.timeline.dragging && Math.abs(kestrovan.state.timeline.cycle - 1500) < 100, null, 'the seek back');
  const cycle = (await flightState(page)).cycle;
  await settle(page);
  const folder = mkdtempSync(path.join(os.tmpdir(), 'kestrovan-seek-'));
  try {
    execFileSync(program, ['play', path.join(here, '../../flights/carrier_approach.flight.json'), '--out', folder, '--png-every', String(cycle)]);
    const shown = await page.evaluate(() => {
      const win = kestrovan.state.windows.get(0);
      return { width: win.canvas.width, height: win.canvas.height, rgba: Array.from(win.context.getImageData(0, 0, win.canvas.width, win.canvas.height).data) };
    });
    const png = readFileSync(path.join(folder, `frame_${String(cycle).padStart(6, '0')}.png`));
    const size = { width: png.readUInt32BE(16), height: png.readUInt32BE(20) };  // the IHDR chunk's
    if (shown.width !== size.width || shown.height !== size.height)
      throw new Error(`the page shows ${shown.width}×${shown.height}, play drew ${size.width}×${size.height}`);
    const played = await pngPixels(page, png, { x: 0, y: 0, ...size });
    const differing = differingPixels(shown.rgba, played);
    if (shots) await page.screenshot({ path: path.join(shots, 'sought.png') });
    if (differing !== 0) throw new Error(`${differing} pixels of window 0 differ from play's frame of cycle ${cycle}`);
  } finally {
    rmSync(folder, { recursive: true, force: true });
    await page.setViewportSize({ width: 1500, height: 900 });
    await command(page, { cmd: 'pause', paused: false });
  }
}, 'flight');

test('an expectation that fails turns its mark red, and the list says why', async (page) => {
  await waitFor(page, () => kestrovan.state.timeline.cycle >= 9, null, 'the first expectation', 5000);
  await waitFor(page, () => document.querySelector('#tl-marks .mark[data-at="9"]')?.classList.contains('held'), null, 'a green mark');
  await waitFor(page, () => document.querySelector('#tl-marks .mark[data-at="18"]')?.classList.contains('failed'), null, 'a red mark');
  await page.click('#tl-results');
  const why = await page.locator('#tl-list .row.failed .why').textContent();
  if (!/value is 15\d.*, expected 999 within 0\.5/.test(why)) throw new Error(`the list says "${why}"`);
  if (!/✗ 1/.test(await page.textContent('#tl-results'))) throw new Error(`the button says "${await page.textContent('#tl-results')}"`);
  if (shots) await page.screenshot({ path: path.join(shots, 'failed_expectation.png') });
  await page.keyboard.press('Escape');
  // A row of the list seeks to its moment: back before both, grey again.
  await page.click('#tl-results');
  await page.locator('#tl-list .row').first().click();
  await waitFor(page, () => kestrovan.state.timeline.cycle >= 9 && kestrovan.state.timeline.cycle < 18, null, 'the seek to the first');
  await waitFor(page, () => document.querySelector('#tl-marks .mark[data-at="18"]')?.classList.contains('pending'), null, 'the red mark grey again');
}, 'failing');

test('after a Replay the flight serve began with is one click away', async (page) => {
  const recording = JSON.stringify({ cycles: 30, variables: [{ var: 'indicated airspeed', keys: [[0, 250]] }] });
  await page.setInputFiles('#replay', { name: 'mine.flight.json', mimeType: 'application/json', buffer: Buffer.from(recording) });
  await waitFor(page, () => kestrovan.state.values.get(61) === 250, null, 'the replay');
  const back = page.locator('#tl-served');
  await back.waitFor({ state: 'visible', timeout: 3000 });
  if (!/one expectation that fails/.test(await back.textContent())) throw new Error(`the button says "${await back.textContent()}"`);
  await back.click();
  await waitFor(page, () => kestrovan.state.timeline.cycles === 90 && kestrovan.state.values.get(61) < 170, null, 'the served flight back');
  if (!(await back.isHidden())) throw new Error('the way back stays after going back');
}, 'failing');

// ---- view only: the page of the view-only key ----

test('the view-only key\'s page watches: it says so, offers no control that changes the cockpit, and a click sends nothing', async (page) => {
  if (!/view only/.test(await page.textContent('#connection'))) throw new Error(`the bar says "${await page.textContent('#connection')}"`);
  for (const id of ['pause', 'lighting', 'record', 'replay-label', 'tl-play', 'tl-restart', 'tl-speed']) {
    if (await page.locator(`#${id}`).isVisible()) throw new Error(`#${id} is offered`);
  }
  await watchCommands(page);
  const values = () => page.evaluate(() => JSON.stringify([...kestrovan.state.values]));
  const before = await values();
  const { x, y } = await screenPoint(page, 'Window00.gauge21', 30, 270);  // the airspeed's bug knob
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.up();
  await page.locator('#variables .value').first().click({ force: true });
  await sleep(300);
  const sent = await page.evaluate(() => window.sentCommands.map((c) => c.cmd).filter((cmd) => cmd !== 'seen' && cmd !== 'view'));
  if (sent.length > 0) throw new Error(`the page sent ${JSON.stringify(sent)}`);
  if (await page.locator('#variables input').count() > 0) throw new Error('a value opened for editing');
  await settle(page);
  if ((await values()) !== before) throw new Error('a value changed');
}, 'viewer');

// ---- the run ----

const deadline = setTimeout(() => { console.error('browser tests: out of time'); process.exit(1); }, 200000);
// Each kind of case: the server's arguments and the browser context.
const desktop = { viewport: { width: 1500, height: 900 }, deviceScaleFactor: 1 };
const tablet = { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const runs = {
  still: { args: ['--still'], context: desktop },
  flight: { args: ['--flight'], context: desktop },
  touch: { args: ['--still'], context: tablet },
  failing: { args: ['--flight', path.join(here, 'one_failing.flight.json')], context: desktop },
  viewer: { args: ['--still', '--require-key', '--view-only-key'], context: desktop,
            address: /watch +(?<url>http:\/\/127\.0\.0\.1:(?<port>\d+)\/\?key=[A-Za-z0-9_-]+)/ },
};
let failed = 0;
let number = 0;
let browser;
let child = null;
try {
  browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    chromiumSandbox: typeof process.getuid === 'function' && process.getuid() !== 0,
  });
  if (shots) mkdirSync(shots, { recursive: true });
  for (const [kind, run] of Object.entries(runs)) {
    const server = await startServer(run.args, run.address);
    child = server.child;
    const port = server.port;
    // The page's Content-Security-Policy forbids eval, which waitForFunction uses.
    const context = await browser.newContext({ ...run.context, bypassCSP: true });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(server.url);
    await waitLoaded(page);
    for (const { name, body } of cases.filter((c) => c.server === kind)) {
      ++number;
      try {
        await body(page, context, port);
        console.log(`ok ${number} - ${name}`);
      } catch (error) {
        ++failed;
        console.log(`not ok ${number} - ${name}: ${error.message}`);
      }
      if (shots) await page.screenshot({ path: path.join(shots, `case_${String(number).padStart(2, '0')}.png`) });
    }
    if (errors.length) {
      ++failed;
      console.log(`not ok - the page threw (${kind}): ${errors.join('; ')}`);
    }
    await context.close();
    child.kill('SIGTERM');
    child = null;
  }
  console.log(`1..${number}`);
} catch (error) {
  ++failed;
  console.log(`not ok - ${error.message}`);
} finally {
  if (browser) await browser.close();
  if (child) child.kill('SIGTERM');
  clearTimeout(deadline);
}
process.exit(failed ? 1 : 0);

// The live cockpit's figures in headless chromium over loopback, with the
// built-in flight, for each device pixel ratio asked (1 and 2 by default),
// each on a page of its own:
//   - frames a second the page shows (panel frames that changed pixels) and
//     the page's repaints a second; the data a second the frames take;
//   - click-to-pixel latency: from the pointer going down on the COM1
//     knob to the first frame on the page whose drum pixels changed; the
//     same with the designer's overlay on (COM1 selected), and how soon a
//     selecting click shows on the overlay;
//   - the server's CPU time per second of flight, with one page connected;
// and on the last page:
//   - seeking the 150 s flight from its timeline bar: from letting the
//     slider go to the sought cycle's frame on the page, to the end (the
//     flight flown on from near its start) and back to the middle (the
//     module loaded afresh and the flight flown again from cycle 0).
//
//   node bench/browser_bench.mjs build/apps/kestrovan-panel [--seconds 10] [--scale 1,2]
// Uses tests/browser's playwright-core (scripts/bootstrap installs it).
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServe, cpuSeconds } from './serve_port.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../tests/browser/package.json'));
const { chromium } = require('playwright-core');

const program = process.argv[2];
const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
};
const seconds = option('--seconds', 10);
// Device pixel ratios, each measured on a page of its own (the overlay and
// the seeks on the last).
const at = process.argv.indexOf('--scale');
const dprs = (at > 0 ? process.argv[at + 1] : '1,2').split(',').map(Number);
if (!program || dprs.some((d) => !(d > 0))) {
  console.error('usage: node bench/browser_bench.mjs KESTROVAN_PANEL [--seconds N] [--scale DEVICE_PIXEL_RATIOS, 1,2 by default]');
  process.exit(2);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const { server, port } = await startServe(program, ['--flight']);

const chromiumPath = execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim();
const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, chromiumSandbox: process.getuid() !== 0 });
let page;
// Frames a second, data and CPU a second of flight, then click-to-pixel,
// on a new page at device pixel ratio `dpr` (the radio stack closed while
// the frames are counted, opened for the clicks).
async function measure(dpr) {
  if (page) await page.context().close();
  const context = await browser.newContext({ viewport: { width: 1600, height: 950 }, deviceScaleFactor: dpr, bypassCSP: true });
  page = await context.newPage();
  await page.goto(`http://127.0.0.1:${port}/`);
  await page.waitForFunction(() => kestrovan.state.layout && kestrovan.state.framesReceived > 0 && kestrovan.state.catalogue.length > 0);
  await page.evaluate(() => kestrovan.command({ cmd: 'window', window: 1, shown: false }));
  await sleep(1500);  // the view scale the page asks for is in place
  const scale = await page.evaluate(() => kestrovan.state.layout.scale);

  const start = await page.evaluate(() => ({ frames: kestrovan.state.framesShown, bytes: kestrovan.state.bytesReceived, cycles: kestrovan.state.stats.cycles, t: performance.now() }));
  const cpuBefore = cpuSeconds(server.pid);
  const fpsSamples = [], paintSamples = [];
  for (let i = 0; i < seconds; ++i) {
    await sleep(1000);
    const s = await page.evaluate(() => kestrovan.state.stats);
    fpsSamples.push(s.fps);
    paintSamples.push(s.paints);
  }
  const cpuAfter = cpuSeconds(server.pid);
  const end = await page.evaluate(() => ({ frames: kestrovan.state.framesShown, bytes: kestrovan.state.bytesReceived, cycles: kestrovan.state.stats.cycles, t: performance.now() }));
  const wall = (end.t - start.t) / 1000;
  const flightSeconds = (end.cycles - start.cycles) / 18;

  await page.evaluate(() => kestrovan.command({ cmd: 'window', window: 1, shown: true }));
  await sleep(800);
  const latencies = await knobClickLatencies();
  return { dpr, scale, fpsSamples, paintSamples, wall, flightSeconds, bytes: end.bytes - start.bytes, cpu: cpuAfter - cpuBefore, latencies };
}

// From the pointer going down on the COM1 knob to the first frame whose
// drum pixels changed, 20 clicks (down, then up), sorted.
async function knobClickLatencies() {
  const latencies = [];
  for (let i = 0; i < 20; ++i) {
    const gx = i % 2 === 0 ? 20 : 47;  // whole MHz knob: down, then up
    const point = await page.evaluate(([gx]) => {
      const win = kestrovan.state.windows.get(1);
      const p = win.info.placements.find((q) => q.id === 'Window01.gauge00');
      const rect = win.canvas.getBoundingClientRect();
      const px = p.x + ((gx + 0.5) * p.width) / p.bg_width, py = p.y + (110.5 * p.height) / p.bg_height;
      return { x: rect.left + (px * rect.width) / win.canvas.width, y: rect.top + (py * rect.height) / win.canvas.height };
    }, [gx]);
    const changed = page.evaluate(() => new Promise((resolve) => {
      const win = kestrovan.state.windows.get(1);
      const p = win.info.placements.find((q) => q.id === 'Window01.gauge00');
      const drum = () => win.context.getImageData(p.x, p.y, p.width, Math.round(p.height * 0.45)).data;
      const before = drum();
      let pressed = null;
      win.canvas.addEventListener('pointerdown', (event) => { pressed = event.timeStamp; }, { once: true });
      const check = () => {
        const now = drum();
        for (let k = 0; k < now.length; ++k) {
          if (now[k] !== before[k] && pressed !== null) { resolve(performance.now() - pressed); return; }
        }
        kestrovan.nextFrame().then(check);
      };
      kestrovan.nextFrame().then(check);
      setTimeout(() => resolve(null), 3000);
    }));
    await sleep(50);
    await page.mouse.click(point.x, point.y);
    const latency = await changed;
    if (latency !== null) latencies.push(latency);
    await sleep(150 + Math.random() * 60);
  }
  return latencies.sort((a, b) => a - b);
}
const figures = [];
for (const dpr of dprs) figures.push(await measure(dpr));
const overlay = await overlayClicks();
const seeks = await seekTimes();
const median = (list) => list[Math.floor(list.length / 2)];
const mean = (list) => list.reduce((a, b) => a + b, 0) / list.length;

console.log(`browser bench: ${seconds} s of the built-in flight on a page for each device pixel ratio`);
for (const f of figures) {
  console.log(`device pixel ratio ${f.dpr}, view scale ${f.scale}`);
  console.log(`  frames shown     ${mean(f.fpsSamples).toFixed(1)} a second (min ${Math.min(...f.fpsSamples)}), page repaints ${mean(f.paintSamples).toFixed(0)} a second`);
  console.log(`  data             ${(f.bytes / f.wall / 1e6).toFixed(2)} MB a second of frames into the page (deflated, as they cross the socket)`);
  console.log(`  click-to-pixel   median ${median(f.latencies).toFixed(1)} ms, best ${f.latencies[0].toFixed(1)}, worst ${f.latencies[f.latencies.length - 1].toFixed(1)} (${f.latencies.length} of 20 clicks)`);
  console.log(`  server CPU       ${((f.cpu / f.flightSeconds) * 1000).toFixed(0)} ms per second of flight (${f.flightSeconds.toFixed(1)} s flown in ${f.wall.toFixed(1)} s)`);
}
console.log(`on the last page (device pixel ratio ${dprs[dprs.length - 1]}):`);
console.log(`  with the overlay median ${median(overlay.latencies).toFixed(1)} ms click-to-pixel, best ${overlay.latencies[0].toFixed(1)}, worst ${overlay.latencies[overlay.latencies.length - 1].toFixed(1)} (${overlay.latencies.length} of 20; COM1 selected, its Inspect tab live); a click selecting a gauge shows on the overlay in median ${median(overlay.selects).toFixed(1)} ms`);
console.log(`  seek to the end  median ${median(seeks.end).toFixed(0)} ms, worst ${seeks.end[seeks.end.length - 1].toFixed(0)} from letting the slider go to the frame of cycle 2699 (from cycle 18: 2681 cycles flown, not drawn)`);
console.log(`  seek back        median ${median(seeks.back).toFixed(0)} ms, worst ${seeks.back[seeks.back.length - 1].toFixed(0)} from the end to cycle 1350 (the module loaded afresh, 1351 cycles flown again)`);
await browser.close();
server.kill('SIGTERM');

// Seeks from the timeline bar, the flight paused: the slider set and let
// go as a drag ends (its change event), then the time until the sought
// cycle's frame is on the canvas: its state message in, every frame before
// it applied, and the page painted.
async function seekTimes() {
  if (await page.evaluate(() => kestrovan.state.overlay && kestrovan.state.overlay.on))
    await page.evaluate(() => document.getElementById('overlay').click());
  await page.evaluate(() => kestrovan.command({ cmd: 'pause', paused: true }));
  const seek = (cycle) => page.evaluate((cycle) => new Promise((resolve) => {
    const slider = document.getElementById('tl-seek');
    const released = performance.now();
    const check = async () => {
      if (kestrovan.state.timeline.cycle !== cycle) { setTimeout(check, 1); return; }
      await kestrovan.state.frameChain;
      requestAnimationFrame(() => resolve(performance.now() - released));
    };
    slider.value = cycle;
    slider.dispatchEvent(new Event('change'));
    check();
  }), cycle);
  const times = { end: [], back: [] };
  for (let i = 0; i < 5; ++i) {
    await seek(18);
    await sleep(300);
    times.end.push(await seek(2699));
    await sleep(300);
    times.back.push(await seek(1350));
    await sleep(300);
  }
  await page.evaluate(() => kestrovan.command({ cmd: 'pause', paused: false }));
  for (const list of Object.values(times)) list.sort((a, b) => a - b);
  return times;
}

// Click-to-pixel with the designer's overlay on: the overlay follows the
// pointer and the selected gauge's elements come with every state message.
// First the selecting click itself: from the press to the overlay drawing
// the selected box; then the knob's clicks, which the selected gauge takes.
async function overlayClicks() {
  await page.evaluate(() => document.getElementById('overlay').click());
  await page.waitForFunction(() => kestrovan.state.overlay.inspected.size > 60);
  const selects = [];
  for (let i = 0; i < 10; ++i) {
    const id = i % 2 === 0 ? 'Window00.gauge21' : 'Window01.gauge00';
    const point = await page.evaluate((id) => {
      for (const win of kestrovan.state.windows.values()) {
        const p = win.info.placements.find((q) => q.id === id);
        if (!p) continue;
        const rect = win.canvas.getBoundingClientRect();
        return { x: rect.left + ((p.x + p.width / 2) * rect.width) / win.canvas.width, y: rect.top + ((p.y + p.height / 2) * rect.height) / win.canvas.height };
      }
    }, id);
    const shown = page.evaluate((id) => new Promise((resolve) => {
      let pressed = null;
      document.getElementById('screen').addEventListener('pointerdown', (event) => { pressed = event.timeStamp; }, { once: true, capture: true });
      const check = () => {
        const win = [...kestrovan.state.windows.values()].find((w) => w.info.placements.some((q) => q.id === id));
        const p = win.info.placements.find((q) => q.id === id);
        const k = win.overlay.width / win.info.width;
        const [r, g, b] = win.overlay.getContext('2d').getImageData(Math.round(p.x * k) + 1, Math.round((p.y + p.height / 2) * k), 1, 1).data;
        if (pressed !== null && r > 240 && g > 240 && b > 240) resolve(performance.now() - pressed);
        else requestAnimationFrame(check);
      };
      requestAnimationFrame(check);
      setTimeout(() => resolve(null), 3000);
    }), id);
    await sleep(50);
    await page.mouse.click(point.x, point.y);
    const latency = await shown;
    if (latency !== null) selects.push(latency);
    await sleep(150);
  }
  // COM1 selected last: its knobs take the clicks.
  await page.waitForFunction(() => kestrovan.state.overlay.selected === 'Window01.gauge00');
  const latencies = await knobClickLatencies();
  return { latencies, selects: selects.sort((a, b) => a - b) };
}

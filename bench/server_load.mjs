// The live server under load: 1, 10 and 100 pages that read everything
// they are sent, on the demo flight (every needle swinging). For each count
// a fresh `serve` is started and measured after a warm-up:
//   - the server's resident memory (now and its peak) and its CPU time per
//     second of flight;
//   - the cycle rate the pages see (the state messages' cycle numbers over
//     wall time) and the longest gap between two state messages.
//
//   node --experimental-websocket bench/server_load.mjs build/apps/kestrovan-panel \
//        [--seconds 10] [--pages 1,10,100] [--http N]
// The pages run on worker threads, so that reading them is not the narrow part.
// --http N adds N clients that POST {"cmd":"values"} in a loop beside the
// pages, each on a connection of its own, and counts their answers.
import { readFileSync } from 'node:fs';
import { Worker, isMainThread, parentPort, workerData } from 'node:worker_threads';
import { fileURLToPath } from 'node:url';
import { startServe, cpuSeconds } from './serve_port.mjs';

if (!isMainThread && workerData.http) {
  // A worker: `http` clients asking for values as fast as they are answered.
  const { port, http } = workerData;
  const answers = { ok: 0, refused: 0 };
  const body = JSON.stringify({ cmd: 'values', vars: ['indicated airspeed', 23] });
  for (let i = 0; i < http; ++i)
    (async () => {
      for (;;) {
        try {
          const reply = await fetch(`http://127.0.0.1:${port}/command`, {
            method: 'POST', headers: { 'Content-Type': 'application/json' }, body });
          await reply.text();
          if (reply.status === 200) ++answers.ok;
          else ++answers.refused;
        } catch {
          ++answers.refused;
        }
      }
    })();
  parentPort.on('message', (what) => {
    if (what === 'reset') Object.assign(answers, { ok: 0, refused: 0 });
    if (what === 'report') parentPort.postMessage([{ http: true, ...answers }]);
  });
} else if (!isMainThread) {
  // A worker: `count` pages on `port`; reports each second what they read.
  const { port, count } = workerData;
  const pages = [];
  for (let i = 0; i < count; ++i) {
    const page = { bytes: 0, states: 0, first: null, last: null, lastAt: 0, gap: 0, open: false };
    const ws = new WebSocket(`ws://127.0.0.1:${port}/ws`);
    ws.binaryType = 'arraybuffer';
    ws.onopen = () => (page.open = true);
    ws.onclose = () => (page.open = false);
    ws.onmessage = (event) => {
      if (typeof event.data !== 'string') {
        page.bytes += event.data.byteLength;
        return;
      }
      page.bytes += event.data.length;
      if (!event.data.startsWith('{"type":"state"')) return;
      const match = /"cycle":(\d+)/.exec(event.data);
      if (!match) return;
      const now = performance.now();
      if (page.lastAt) page.gap = Math.max(page.gap, now - page.lastAt);
      page.lastAt = now;
      page.last = Number(match[1]);
      page.first ??= page.last;
      ++page.states;
    };
    pages.push(page);
  }
  parentPort.on('message', (what) => {
    if (what === 'reset') for (const page of pages) Object.assign(page, { first: page.last, gap: 0, bytes: 0 });
    if (what === 'report')
      parentPort.postMessage(pages.map(({ bytes, first, last, gap, open }) => ({ bytes, first, last, gap, open })));
  });
} else {
  const program = process.argv[2];
  const option = (name, fallback) => {
    const at = process.argv.indexOf(name);
    return at > 0 ? process.argv[at + 1] : fallback;
  };
  const seconds = Number(option('--seconds', 10));
  const counts = option('--pages', '1,10,100').split(',').map(Number);
  const http = Number(option('--http', 0));
  if (!program) {
    console.error('usage: node --experimental-websocket bench/server_load.mjs KESTROVAN_PANEL [--seconds N] [--pages 1,10,100]');
    process.exit(2);
  }
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const memoryMiB = (pid, key) =>
    Number(new RegExp(`${key}:\\s+(\\d+)`).exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]) / 1024;

  const rows = [];
  for (const count of counts) {
    const { server, port } = await startServe(program, ['--audio', 'off']);
    const workers = [];
    const perWorker = Math.ceil(count / 8);
    for (let left = count; left > 0; left -= perWorker)
      workers.push(new Worker(fileURLToPath(import.meta.url), { workerData: { port, count: Math.min(left, perWorker) } }));
    for (let left = http; left > 0; left -= 25)
      workers.push(new Worker(fileURLToPath(import.meta.url), { workerData: { port, http: Math.min(left, 25) } }));
    const ask = () =>
      Promise.all(workers.map((w) => new Promise((resolve) => { w.once('message', resolve); w.postMessage('report'); }))).then((all) => all.flat());

    await sleep(3000);  // connect and warm up
    workers.forEach((w) => w.postMessage('reset'));
    const cpu0 = cpuSeconds(server.pid);
    const t0 = performance.now();
    await sleep(seconds * 1000);
    const all = await ask();
    const pages = all.filter((p) => !p.http);
    const commands = all.filter((p) => p.http);
    const elapsed = (performance.now() - t0) / 1000;
    const cpu = (cpuSeconds(server.pid) - cpu0) / elapsed;
    const rss = memoryMiB(server.pid, 'VmRSS');
    const peak = memoryMiB(server.pid, 'VmHWM');
    const reading = pages.filter((p) => p.open && p.last != null && p.first != null);
    const rates = reading.map((p) => (p.last - p.first) / elapsed);
    const rate = rates.length ? Math.min(...rates) : 0;
    // The server's own rate: what the page most up to date saw.
    const cycleRate = reading.length
      ? (Math.max(...reading.map((p) => p.last)) - Math.max(...reading.map((p) => p.first))) / elapsed
      : 0;
    const gap = reading.length ? Math.max(...reading.map((p) => p.gap)) : 0;
    const mib = pages.reduce((sum, p) => sum + p.bytes, 0) / 2 ** 20 / elapsed;
    const answered = commands.reduce((sum, c) => sum + c.ok, 0) / elapsed;
    const refused = commands.reduce((sum, c) => sum + c.refused, 0) / elapsed;
    rows.push({ pages: count, open: reading.length, rss, peak, cpu, cycleRate, rate, gap, mib, answered, refused });
    await Promise.all(workers.map((w) => w.terminate()));
    server.kill('SIGINT');
    await new Promise((resolve) => server.on('exit', resolve));
  }
  if (http) console.log(`with ${http} HTTP clients asking for values`);
  console.log('pages  open  RSS MiB  peak MiB  CPU s/s  cycles/s  (slowest page)  longest gap ms  MiB/s read' +
              (http ? '  answers/s  refused/s' : ''));
  for (const r of rows)
    console.log(
      `${String(r.pages).padStart(5)}  ${String(r.open).padStart(4)}  ${r.rss.toFixed(0).padStart(7)}  ` +
        `${r.peak.toFixed(0).padStart(8)}  ${r.cpu.toFixed(2).padStart(7)}  ${r.cycleRate.toFixed(2).padStart(8)}  ` +
        `${r.rate.toFixed(2).padStart(14)}  ` +
        `${r.gap.toFixed(0).padStart(14)}  ${r.mib.toFixed(1).padStart(10)}` +
        (http ? `  ${r.answered.toFixed(0).padStart(9)}  ${r.refused.toFixed(0).padStart(9)}` : ''),
    );
}

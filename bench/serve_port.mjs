// `kestrovan-panel serve` started for a benchmark on a free loopback port,
// and the processor time a process has used: what bench/browser_bench.mjs
// and bench/server_load.mjs both need.
import { spawn, execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';

// Starts `program serve --listen 127.0.0.1:0 ...args`; resolves with the
// child and its port once it printed its address.
export function startServe(program, args) {
  const server = spawn(program, ['serve', '--listen', '127.0.0.1:0', ...args], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (data) => {
      out += data;
      const match = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (match) resolve({ server, port: Number(match[1]) });
    });
    server.on('exit', (code) => reject(new Error(`serve exited with ${code}: ${out}`)));
  });
}

const ticks = Number(execFileSync('getconf', ['CLK_TCK']).toString());

// User and system time of process `pid` so far, in seconds.
export function cpuSeconds(pid) {
  const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return (Number(fields[11]) + Number(fields[12])) / ticks;
}

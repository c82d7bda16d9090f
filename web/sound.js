// The gauges' sounds with Web Audio: each wave fetched once, volume and
// mute, started by the first click (browsers allow no sound before one).

import { $, state, onMessage } from './state.js';

export const sound = { context: null, gain: null, muted: false, waves: new Map() };
export function startSound() {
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
export function setVolume() {
  const volume = $('volume').value / 100;
  if (sound.gain) sound.gain.gain.value = sound.muted ? 0 : volume * volume;
  $('mute').textContent = !sound.context ? 'Sound (off)' : sound.muted ? 'Muted' : 'Sound on';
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

export function setupSound() {
  onMessage('state', (message) => { for (const play of message.sounds) playSound(play); });
}

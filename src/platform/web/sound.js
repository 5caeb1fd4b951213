// The page's half of the browser backend: sound through Web Audio, each handle with its own copies.
(function (kt) {
  // Sound. Browsers let a page sound only after a key press or a click: the first one starts the audio.
  let audio = null;
  try {
    audio = new AudioContext();
  } catch (e) {
    console.warn('no Web Audio: running silently');
  }
  const resumeAudio = () => {
    if (audio && audio.state !== 'running') audio.resume();
  };
  window.addEventListener('keydown', resumeAudio, true);
  window.addEventListener('pointerdown', resumeAudio, true);
  // Sounds are decoded while the game starts, not before: the music alone takes a second or more, and
  // nothing sounds before the first key press anyway. A sound that cannot be decoded stays silent.
  const decodedSounds = {};  // path: a promise of its AudioBuffer, or of null
  const soundPlugin = {
    canHandle: (name) => /\.(ogg|wav)$/i.test(name),
    handle: (bytes, name, onload) => {
      decodedSounds[name] = !audio ? Promise.resolve(null)
        : audio.decodeAudioData(bytes.slice().buffer).catch(() => {
          console.warn('cannot decode ' + name);
          return null;
        });
      onload(bytes);
    },
  };
  kt.sounds = [];
  kt.loadSound = (path) => {
    if (!(path in decodedSounds)) return -1;
    const s = { buffer: null, playing: [], waitingLoop: -1 };
    decodedSounds[path].then((buffer) => {
      s.buffer = buffer;
      if (s.waitingLoop >= 0) start(s, s.waitingLoop, true);
    });
    kt.sounds.push(s);
    return kt.sounds.length - 1;
  };
  const start = (s, copy, loop) => {
    const old = s.playing[copy];
    if (old) old.stop();  // a copy still sounding starts again from its beginning
    const source = audio.createBufferSource();
    source.buffer = s.buffer;
    source.loop = loop;
    source.connect(audio.destination);
    source.onended = () => { if (s.playing[copy] === source) s.playing[copy] = null; };
    source.start();
    s.playing[copy] = source;
  };
  kt.playSound = (sound, copy, loop) => {
    const s = kt.sounds[sound];
    if (!s || !audio) return;
    // Music asked for before its decoding ends starts then; an effect that late is dropped.
    if (!s.buffer) {
      if (loop) s.waitingLoop = copy;
      return;
    }
    // Effects from before the first key press would all burst out at once then; the music waits for it.
    if (!loop && audio.state !== 'running') return;
    start(s, copy, !!loop);
  };
  kt.freeSounds = () => {
    for (const s of kt.sounds) {
      s.waitingLoop = -1;
      for (const p of s.playing) if (p) p.stop();
    }
    kt.sounds = [];
  };

  Module.preloadPlugins.push(soundPlugin);

  // For tests: the audio's state ('suspended' until the first key press) and the sounds playing now.
  window.kentouki.sound = () => {
    const playing = kt.sounds.flatMap((s) => s.playing.filter((p) => p));
    return { state: audio ? audio.state : 'none', playing: playing.length,
      looping: playing.filter((p) => p.loop).length };
  };
})(Module.kt);

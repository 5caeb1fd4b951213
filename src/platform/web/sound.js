// The page's half of the browser backend: sound through Web Audio, each handle with its own copies.
(function (kt) {
  // Sound. Browsers let a page sound only after a key press or a click: the first one starts the audio.
  // The audio is made when the sounds come in, behind the title: making it takes a browser a good part of
  // the page's start (170 ms in headless Chromium).
  let audio = null;  // null until the sounds come, false without Web Audio
  let master = null;  // every sound goes through one gain, the level F10 and --volume set
  let musicLevel = null;  // the music's own gain before the master, ducked under a strike
  let level = 1;
  const startAudio = () => {
    if (audio !== null) return;
    try {
      audio = new AudioContext();
      master = audio.createGain();
      master.gain.value = level;
      master.connect(audio.destination);
      musicLevel = audio.createGain();
      musicLevel.connect(master);
    } catch (e) {
      audio = false;
      console.warn('no Web Audio: running silently');
    }
  };
  const resumeAudio = () => {
    if (audio && audio.state !== 'running') audio.resume();
  };
  kt.setVolume = (value) => {
    level = value;
    if (master) master.gain.value = value;
  };
  kt.setMusicLevel = (value) => {
    if (musicLevel) musicLevel.gain.value = value;
  };
  window.addEventListener('keydown', resumeAudio, true);
  window.addEventListener('pointerdown', resumeAudio, true);
  // Sounds come with the last pack, behind the title, and are decoded as it comes in; nothing sounds
  // before the first key press anyway. A sound that cannot be decoded stays silent.
  const decodedSounds = {};  // path: { promise of its AudioBuffer or of null, resolve }
  const decodedOf = (path) => {
    if (!decodedSounds[path]) {
      const d = {};
      d.promise = new Promise((resolve) => { d.resolve = resolve; });
      decodedSounds[path] = d;
    }
    return decodedSounds[path];
  };
  kt.takeSound = (path, bytes) => {
    const d = decodedOf(path);
    startAudio();
    if (!audio) {
      d.resolve(null);
      return;
    }
    audio.decodeAudioData(bytes).then(d.resolve, () => {
      console.warn('cannot decode ' + path);
      d.resolve(null);
    });
  };
  kt.sounds = [];
  // A sound handle, or -2 for a file the packs do not hold.
  kt.loadSound = (path) => {
    const file = kt.files[path];
    if (!file || !file.type.startsWith('audio/')) return -2;
    const s = { buffer: null, playing: [], waitingLoop: -1 };
    decodedOf(path).promise.then((buffer) => {
      s.buffer = buffer;
      if (buffer && s.waitingLoop >= 0) start(s, s.waitingLoop, true);
      if (buffer && music && music.s === s && !music.source) startMusic(music, 0.3);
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
    source.connect(loop ? musicLevel : master);
    source.onended = () => { if (s.playing[copy] === source) s.playing[copy] = null; };
    source.start();
    s.playing[copy] = source;
  };
  kt.playSound = (sound, copy, loop) => {
    const s = kt.sounds[sound];
    if (!s || audio === false) return;
    // Music asked for before it is in starts then; an effect that early is dropped.
    if (!s.buffer) {
      if (loop) s.waitingLoop = copy;
      return;
    }
    // Effects from before the first key press would all burst out at once then; the music waits for it.
    if (!loop && audio.state !== 'running') return;
    start(s, copy, !!loop);
  };
  // The music of each place: the old one fades out as the new one fades in, each through a gain of its own.
  let music = null;  // { s, source, gain } of the music asked for; source null until its sound is in
  const startMusic = (m, seconds) => {
    const now = audio.currentTime;
    m.gain = audio.createGain();
    m.gain.gain.setValueAtTime(seconds > 0 ? 0 : 1, now);
    if (seconds > 0) m.gain.gain.linearRampToValueAtTime(1, now + seconds);
    m.gain.connect(musicLevel);
    m.source = audio.createBufferSource();
    m.source.buffer = m.s.buffer;
    m.source.loop = true;
    m.source.connect(m.gain);
    m.source.start();
  };
  kt.playMusic = (sound, fadeMs) => {
    if (audio === false) return;
    const seconds = fadeMs / 1000;
    if (music && music.source) {
      const now = audio.currentTime, g = music.gain.gain;
      g.cancelScheduledValues(now);
      g.setValueAtTime(g.value, now);
      g.linearRampToValueAtTime(0, now + seconds);
      music.source.stop(now + seconds + 0.05);
    }
    const s = kt.sounds[sound];
    music = s ? { s, source: null, gain: null } : null;
    if (music && s.buffer && audio) startMusic(music, seconds);
  };
  kt.freeSounds = () => {
    if (music && music.source) music.source.stop();
    music = null;
    for (const s of kt.sounds) {
      s.waitingLoop = -1;
      for (const p of s.playing) if (p) p.stop();
    }
    kt.sounds = [];
  };

  // For tests: the audio's state ('suspended' until the first key press, 'none' before the sounds come)
  // and the sounds playing now, the music among them.
  window.kentouki.sound = () => {
    const playing = kt.sounds.flatMap((s) => s.playing.filter((p) => p));
    const inMusic = music && music.source ? 1 : 0;
    return { state: audio ? audio.state : 'none', playing: playing.length + inMusic,
      looping: playing.filter((p) => p.loop).length + inMusic };
  };
})(Module.kt);

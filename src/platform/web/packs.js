// The page's half of the browser backend: the game's files, in four packs made by tools/web/web_pack.py.
// start.pack (data/ and the title's pictures, with the index of every file) is in before the game
// starts; battle.pack (the other pictures) and sound.pack (the sounds, the title's and the first stages'
// music) load behind the title, and music.pack (the music needed later) once they are in. pictures.js and
// sound.js take the pictures and sounds as they come in. A pack behind the title that cannot be had is
// said, with a button to try again (a battle waits for its pictures); without the sounds or the later
// music the game plays silently.
(function (kt) {
  kt.files = {};  // path ("/material/...") -> { pack, type, at, size, w, h }
  kt.takePicture = null;  // (path, bytes, type) -> a promise settled when the picture is decoded
  kt.takeSound = null;  // (path, bytes)

  // The files of one pack: the pictures and sounds to the page's decoders, data/ into the game's file system
  // (which is ready only once the code is). Resolves when the pictures are decoded.
  const unpack = (name, bytes, base, { media = true, files = true } = {}) => {
    const work = [];
    for (const path of Object.keys(kt.files)) {  // (Emscripten 3.1.6's minifier breaks [a, b] here)
      const f = kt.files[path];
      if (f.pack !== name) continue;
      const decoded = f.type.startsWith('image/') || f.type.startsWith('audio/');
      if (decoded ? !media : !files) continue;
      const part = bytes.slice(base + f.at, base + f.at + f.size);
      if (f.type.startsWith('image/')) {
        work.push(kt.takePicture(path, part, f.type));
      } else if (f.type.startsWith('audio/')) {
        kt.takeSound(path, part);
      } else {
        FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        FS.writeFile(path, new Uint8Array(part));
      }
    }
    return Promise.all(work);
  };

  // The first pack: "KTPK", the index's length (32 bits, little-endian), the index as JSON, the files.
  const startPack = kt.download('start.pack').then((bytes) => {
    const view = new DataView(bytes);
    if (bytes.byteLength < 8 || view.getUint32(0) !== 0x4B54504B) throw new Error('start.pack is not a pack');
    const length = view.getUint32(4, true);
    kt.files = JSON.parse(new TextDecoder().decode(new Uint8Array(bytes, 8, length))).files;
    return { bytes, base: 8 + length };
  });
  // The title's pictures are decoded as soon as they are in, while the code is still compiling.
  const titlePictures = startPack.then(({ bytes, base }) => unpack('start', bytes, base, { files: false }));
  titlePictures.catch(() => {});  // a pack that failed is reported once the start waits on it, below
  Module.preRun.push(() => {
    addRunDependency('start.pack');
    Promise.all([startPack.then(({ bytes, base }) => unpack('start', bytes, base, { media: false })), titlePictures])
      .then(() => performance.mark('kentouki-start-pack'))
      .catch((e) => kt.showError(kt.tr('鍵闘記'), kt.tr('ゲームのデータを読み込めませんでした') + ': ' + e.message))
      .finally(() => removeRunDependency('start.pack'));
  });

  // Started once the title is on screen, so nothing competes with what it needs.
  const loadPack = (name) => kt.download(name + '.pack')
    .then((bytes) => unpack(name, bytes, 0))
    .then(() => performance.mark('kentouki-' + name));
  const loadBattle = () => loadPack('battle').catch((e) => {
    console.warn(String(e));
    kt.showMessage(kt.tr('鍵闘記'), kt.tr('戦いの絵を読み込めませんでした。接続を確かめてください。') + '\n(' +
      e.message + ')', [[kt.tr('もう一度試す'), () => {
      kt.hideMessage();
      loadBattle();
    }]]);
  });
  let behindStarted = false;
  kt.loadBehind = () => {
    if (behindStarted) return;
    behindStarted = true;
    kt.forgetProgress();
    kt.loadWholeFont();
    kt.keepForOffline();
    const silent = (e) => {
      console.warn(String(e));
      kt.notice(kt.tr('音を読み込めませんでした。音なしで続けます'));
    };
    // The later music waits for the first fight's files, so that they come first.
    Promise.allSettled([loadBattle(), loadPack('sound').catch(silent)])
      .then(() => loadPack('music').catch(silent));
  };
})(Module.kt);

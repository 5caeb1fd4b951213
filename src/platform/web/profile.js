// The page's half of the browser backend: the profile in IndexedDB and the copy of its settings in
// localStorage, one tab of the browser storing at a time, and a notice when the browser refuses storage.
(function (kt) {
  const params = Module.boot.params;
  // store=1: a run typed by the autoplayer or a key script is stored in the page's profile too; without,
  // such a run stores nothing and needs no say over the profile.
  const named = params.get('store') === '1';
  if (named) Module.arguments.push('--profile', '/profile/profile.sqlite3');
  const stores = named || !(params.has('keys') || params.has('autoplay'));
  kt.storing = stores;  // false once another tab has taken over, or the browser refuses storage

  const refused = (e) => {
    console.warn('profile: ' + e);
    kt.storing = false;
    kt.notice(kt.tr('記録を保存できません。記録なしで続けます'), 15000);
  };

  // One writer per browser: the tab holding the lock stores. A tab opened beside it says so and may take
  // over; the one that had it then writes what it was writing, stops storing and says so. The new one
  // reads the profile only once the lock is its own, so it has everything the other stored.
  const LOCK = 'kentouki-profile';
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(LOCK) : null;
  let release = null;
  const writer = !stores || !navigator.locks || !channel ? Promise.resolve() : new Promise((granted) => {
    const take = (options) => navigator.locks.request(LOCK, options, () => {
      granted();
      return new Promise((done) => { release = done; });
    });
    // A page just left may still hold it for a moment.
    const wait = new AbortController();
    setTimeout(() => wait.abort(), 1500);
    take({ signal: wait.signal }).catch((e) => {
      // Locks refused (a sandboxed frame): no storage either, said once the profile cannot be read.
      if (e.name !== 'AbortError') {
        console.warn('profile lock: ' + e);
        granted();
        return;
      }
      $loading(false);
      kt.showMessage(kt.tr('鍵闘記'), kt.tr('このゲームは別のタブで開いています。'), [[kt.tr('ここで遊ぶ'), () => {
        kt.hideMessage();
        $loading(true);
        channel.postMessage('take');
        take({}).catch((e) => console.warn('profile lock: ' + e));
      }]]);
    });
  });
  const $loading = (shown) => { kt.$('loading').hidden = !shown; };
  if (channel) {
    channel.onmessage = (e) => {
      if (e.data !== 'take' || !release) return;
      kt.storing = false;
      kt.whenSaved(() => {
        release();
        release = null;
        kt.showMessage(kt.tr('鍵闘記'), kt.tr('別のタブで続けています。このタブではもう記録しません。'), [
          [kt.tr('ここで遊ぶ'), () => location.reload()], [kt.tr('記録せずに続ける'), kt.hideMessage]]);
      });
    };
  }

  // The profile lives in IndexedDB: read into /profile once the code's memory is there (the file system
  // writes into it), written back after each transaction the store commits (one at a time; a write asked
  // for meanwhile follows it). A profile that could not be read is never opened, so never written over.
  kt.profileReady = false;
  let readProfile = null;
  const profileRead = new Promise((begin) => { readProfile = begin; })
    .then(() => writer)
    .then(() => new Promise((done, failed) => {
      FS.mkdir('/profile');
      FS.mount(IDBFS, {}, '/profile');
      FS.syncfs(true, (e) => {
        performance.mark('kentouki-profile');
        if (e) failed(e);
        else done();
      });
    }))
    .then(() => { kt.profileReady = kt.storing; },
      (e) => {
        refused(e);
        if (kt.state === 'loading') Module.arguments.push('--no-profile');
      });
  // The settings the title needs, copied from the profile into localStorage (store_copy.cpp writes them in
  // this form; a text out of it is dropped): with them, or with no profile yet, the title is drawn first and
  // the profile opened behind it. Without, the start waits for the profile. kt.profileCopy is '' for no
  // profile, null for none of the two.
  const COPY_KEY = 'kentouki-settings';
  const COPY_FORM = /^kentouki-settings 1\n(?:[a-z0-9_.]{1,32}=[ -~]{0,64}\n){0,64}$/;
  const COPY_MAX = 4096;
  kt.profileCopy = null;
  try {
    const copy = localStorage.getItem(COPY_KEY);
    if (typeof copy === 'string' && copy.length <= COPY_MAX && COPY_FORM.test(copy)) kt.profileCopy = copy;
    else if (copy !== null) localStorage.removeItem(COPY_KEY);
  } catch (e) {
    console.warn('settings copy: ' + e);
  }
  kt.keepProfileCopy = (text) => {
    if (!kt.storing) return;
    try {
      localStorage.setItem(COPY_KEY, text);
    } catch (e) {
      console.warn('settings copy: ' + e);
    }
  };
  // IDBFS keeps the profile in a database named after its folder: none there means a first visit.
  const firstVisit = () => {
    try {
      if (!window.indexedDB || !indexedDB.databases) return Promise.resolve(false);
      return indexedDB.databases().then((all) => !all.some((db) => db.name === '/profile'), () => false);
    } catch (e) {
      return Promise.resolve(false);
    }
  };
  // store=1 names the profile's file on the command line, which the game opens at once. A tab that waits
  // for another to let go of the profile starts once it has.
  const titleMayStart = writer.then(() => (named ? profileRead
    : kt.profileCopy !== null ? undefined
    : firstVisit().then((first) => {
      if (!first) return profileRead;
      kt.profileCopy = '';
      return undefined;
    })));
  Module.preRun.push(() => {
    readProfile();
    addRunDependency('profile');
    titleMayStart.finally(() => removeRunDependency('profile'));
  });

  // Once a run is stored the player has something to keep: the browser is asked, once, not to clear it
  // when it runs short of room.
  let persistAsked = false;
  const askToKeep = () => {
    if (persistAsked || !navigator.storage || !navigator.storage.persist || Module._kt_run_count() < 1) return;
    persistAsked = true;
    navigator.storage.persist().then((kept) => { if (!kept) console.info('the browser may clear the profile'); },
      () => {});
  };
  kt.saving = false;
  kt.saveAgain = false;
  kt.saves = 0;
  const afterSaves = [];
  kt.whenSaved = (then) => {
    if (!kt.saving && !kt.saveAgain) then();
    else afterSaves.push(then);
  };
  kt.saveProfile = () => {
    if (!kt.storing) return;
    if (kt.saving) {
      kt.saveAgain = true;
      return;
    }
    kt.saving = true;
    FS.syncfs(false, (e) => {
      if (e) refused(e);
      else askToKeep();
      kt.saving = false;
      kt.saves++;
      if (kt.saveAgain && kt.storing) {
        kt.saveAgain = false;
        kt.saveProfile();
        return;
      }
      kt.saveAgain = false;
      for (const then of afterSaves.splice(0)) then();
    });
  };
  window.kentouki.profileSaved = () => !kt.saving && !kt.saveAgain && kt.saves > 0;
  window.kentouki.storing = () => kt.storing;
})(Module.kt);

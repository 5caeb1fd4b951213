// The player's own word lists in the browser: a file chosen or text pasted in the page's 言葉 box, kept in
// the page's storage (localStorage) and written into the game's words folder before it starts, where the
// game finds them as it finds a desktop player's files. A list kept reloads the page, so the title lists it.
(function () {
  const kt = Module.kt;
  const KEY = 'kentouki-words';
  const LIMIT = 2 * 1024 * 1024;  // the words file's own limit
  const kept = () => {
    try {
      const lists = JSON.parse(localStorage.getItem(KEY) || '{}');
      return lists && typeof lists === 'object' ? lists : {};
    } catch (e) {
      return {};
    }
  };
  // A list's name as a file name: no folders, no hidden files, not too long.
  const fileName = (name) => name.replace(/\.txt$/i, '').replace(/[\/\\\u0000-\u001f]/g, '_')
    .replace(/^\.+/, '').slice(0, 64) || 'words';

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    const folder = ((typeof ENV !== 'undefined' && ENV.HOME) || '/home/web_user') + '/.local/share/kentouki/words';
    FS.mkdirTree(folder);
    // (No destructuring in the loop: Debian's Emscripten minifies it away.)
    const lists = kept();
    for (const name of Object.keys(lists))
      if (typeof lists[name] === 'string') FS.writeFile(`${folder}/${fileName(name)}.txt`, lists[name]);
  });

  const keep = (name, text) => {
    const lists = kept();
    lists[fileName(name)] = text;
    try {
      localStorage.setItem(KEY, JSON.stringify(lists));
    } catch (e) {
      return kt.tr('残せませんでした（ページの保存場所がいっぱいです）');
    }
    location.reload();
    return '';
  };

  // The box: opened by its button, its keys its own (the game listens on the window).
  const box = document.createElement('div');
  box.id = 'words';
  box.innerHTML = `<button id="words-open" type="button"></button>
    <form id="words-form" hidden>
      <div id="words-about"></div>
      <input id="words-file" type="file" accept=".txt,text/plain">
      <input id="words-name" type="text" maxlength="64">
      <textarea id="words-text" rows="6" cols="32"></textarea>
      <button id="words-keep" type="submit"></button>
      <div id="words-kept"></div><div id="words-said"></div>
    </form>`;
  const style = document.createElement('style');
  // In the top-left corner, over the frame-rate readout where the picture fills the page: nothing of the
  // game's own is covered.
  style.textContent = `#words { position: absolute; left: 0; top: 0; z-index: 2; font-size: 12px; }
    #words button { font: inherit; background: #1B1B1F; color: #F3EAD3; border: 1px solid #8A6E2F; }
    #words-open { padding: 0 4px; height: 16px; line-height: 14px; }
    #words-form { display: flex; flex-direction: column; gap: 4px; padding: 8px; background: #1B1B1F;
                  border: 1px solid #8A6E2F; text-align: left; max-width: 22em; }
    #words-form[hidden] { display: none; }`;
  const add = () => {
    document.head.appendChild(style);
    document.body.appendChild(box);
    const $ = kt.$;
    const label = () => {
      $('words-open').textContent = kt.tr('自分の言葉');
      $('words-about').textContent = kt.tr('一行に一語：かな、空白、漢字（なくても可）');
      $('words-name').placeholder = kt.tr('名前');
      $('words-keep').textContent = kt.tr('残して読み込み直す');
      const names = Object.keys(kept());
      $('words-kept').textContent = names.length ? `${kt.tr('残した言葉')}: ${names.join(', ')}` : '';
    };
    label();
    $('words-open').addEventListener('click', () => {
      label();
      $('words-form').hidden = !$('words-form').hidden;
    });
    $('words-file').addEventListener('change', () => {
      const file = $('words-file').files[0];
      if (!file) return;
      if (file.size > LIMIT) {
        $('words-said').textContent = kt.tr('ファイルが大きすぎます');
        return;
      }
      file.text().then((text) => {
        $('words-text').value = text;
        if (!$('words-name').value) $('words-name').value = fileName(file.name);
      });
    });
    $('words-form').addEventListener('submit', (e) => {
      e.preventDefault();
      const text = $('words-text').value;
      if (!text.trim()) return;
      $('words-said').textContent = keep($('words-name').value || 'words', text);
    });
    // Typed into the box, a key is the box's: the game's listener on the window never hears it.
    for (const type of ['keydown', 'keyup'])
      window.addEventListener(type, (e) => { if (box.contains(e.target)) e.stopImmediatePropagation(); }, true);
  };
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', add);
  else add();
})();

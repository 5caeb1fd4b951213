// The page's half of the browser backend: what a screen reader hears (the scene, a wave's result, a run's
// result, through the page's live region), and a word for a device without a keyboard.
(function (kt) {
  const say = (text) => { kt.$('announce').textContent = text; };
  const stageName = (stage) => kt.tr('ステージ %d').replace('%d', stage);
  const PHASE_DEFEAT = 5;
  let last = null;
  // Read from the game's summary a few times a second (nothing here runs in the game's frames), so a
  // wave's result is told by the count of waves won, which stays, not by its phase, which may be over.
  const listen = () => {
    if (kt.state !== 'running') return;
    const now = window.kentouki.summary();
    const was = last || {};
    last = now;
    const ended = `${stageName(was.stage)}: ${kt.tr('%d 波に勝って終わりました').replace('%d', was.waves_won)}`;
    if (now.scene !== was.scene) {
      const scenes = { 1: kt.tr('タイトル画面'), 2: stageName(now.stage), 3: kt.tr('記録'), 4: kt.tr('設定') };
      const heard = was.scene === 2 ? `${ended} — ` : '';
      if (scenes[now.scene]) say(heard + scenes[now.scene]);
    } else if (now.scene === 2 && now.waves_won > was.waves_won) {
      say(kt.tr('第 %d 波に勝ちました').replace('%d', now.waves_won));
    } else if (now.scene === 2 && now.battle_phase === PHASE_DEFEAT && was.battle_phase !== PHASE_DEFEAT) {
      say(kt.tr('負けました'));
    }
  };
  setInterval(listen, 400);

  // A phone or a tablet with no keyboard: the game is typed, so say so (a key press puts it away).
  const touchOnly = window.matchMedia && matchMedia('(any-pointer: coarse)').matches &&
    !matchMedia('(any-pointer: fine)').matches && !matchMedia('(any-hover: hover)').matches;
  if (touchOnly) {
    kt.showMessage(kt.tr('鍵闘記'), kt.tr('このゲームはキーボードで遊びます。キーボードをつないでください。'));
    window.addEventListener('keydown', () => { if (kt.state !== 'failed') kt.hideMessage(); }, { once: true });
  }
})(Module.kt);

// Playing the web build with touch and mouse: into the game, Continue after a reload, and the
// save, the game clock and the sound when the page is hidden.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  animationFrames, newContext, openPhone, playIntoGame, sharedSession, tap, until, waitForScene,
  waitForTicks,
} from './harness.mjs';

const shared = sharedSession();

// What the browser does when the page goes to the background (or comes back).
function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState',
                          { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

describe('playing', () => {
  test('taps lead from the title into the game, and Continue returns there after a reload',
       async () => {
    const { context, page, log } = await openPhone(shared.browser);
    await playIntoGame(page, shared.server.url);
    const state = await page.evaluate(() => tenrooms.state());
    assert.equal(state.room, 'room1');
    assert.equal(state.music, true, 'the game music plays');
    assert.equal(await page.evaluate(() => tenrooms.audio()), 'running');
    await tap(page, 'table');
    await until(page, 'room1_table', () => tenrooms.state().room === 'room1_table');

    await page.reload();
    await waitForScene(page, 'TitleScene');
    await tap(page, 'ContinueBtn');
    await waitForScene(page, 'GameScene');
    assert.equal((await page.evaluate(() => tenrooms.state())).room, 'room1_table');
    assert.ok(await page.evaluate(() => tenrooms.rect('room1_table')), 'the room is on stage');

    // Leaving the page writes the save again: wipe it, leave, come back, and it is there.
    await page.evaluate(() => localStorage.removeItem('tenrooms.save'));
    await page.goto('about:blank');
    await page.goto(shared.server.url);
    await waitForScene(page, 'TitleScene');
    assert.ok(await page.evaluate(() => tenrooms.rect('ContinueBtn')), 'Continue after leaving');

    // The release build has no debug reset: left Shift + C wipes nothing.
    const wipes = () => log.lines.filter((l) => l.includes('保存データ消去')).length;
    const wipesBefore = wipes();
    // Each key is held across game frames, as a person's would be.
    await page.keyboard.down('ShiftLeft');
    await waitForTicks(page, 2);
    await page.keyboard.down('KeyC');
    await waitForTicks(page, 2);
    await page.keyboard.up('KeyC');
    await page.keyboard.up('ShiftLeft');
    await waitForTicks(page, 4);
    assert.equal((await page.evaluate(() => tenrooms.state())).room, 'room1_table');
    assert.equal(wipes(), wipesBefore, 'no save wiped');
    assert.deepEqual(log.errors, []);
    await context.close();
  });

  test('mouse clicks play on a desktop browser too', async () => {
    const context = await newContext(shared.browser, { viewport: { width: 1280, height: 800 } });
    const page = await context.newPage();
    const errors = [];
    page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
    await page.goto(shared.server.url);
    await waitForScene(page, 'TitleScene');
    const button = await page.evaluate(() => tenrooms.rect('NewGameBtn'));
    assert.ok(Math.abs(button.clientX - 640) < 2, 'the canvas is centred between side bars');
    await page.mouse.click(button.clientX, button.clientY);
    await waitForScene(page, 'OpeningScene');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a hidden page saves and stops the game clock; a visible one starts it again', async () => {
    const { context, page, log } = await openPhone(shared.browser);
    await playIntoGame(page, shared.server.url);
    // The time played since the last save reaches the save when the page is hidden.
    const played = () => JSON.parse(localStorage.getItem('tenrooms.save') || '{}').play_seconds || 0;
    const before = await page.evaluate(played);
    await waitForTicks(page, 40); // four seconds of play at the game's ten frames a second
    await setHidden(page, true);
    assert.ok(await page.evaluate(played) >= before + 2, 'pausing writes the time played');
    const frozen = await page.evaluate(() => tenrooms.frames());
    // Long enough for several game frames on a running page, by the page's own clock.
    await animationFrames(page, 30);
    assert.equal(await page.evaluate(() => tenrooms.frames()), frozen);
    await setHidden(page, false);
    await until(page, 'the game clock to run again', (f) => tenrooms.frames() > f, frozen);
    assert.deepEqual(log.errors, []);
    await context.close();
  });

  test('sound starts with the first tap, is held while the page is hidden and goes on where it was',
       async () => {
    // Every buffer the page plays: its length, whether it loops, where it starts, and whether it
    // still sounds.
    const { context, page, log } = await openPhone(shared.browser, { initScript: () => {
      const played = window.tenroomsPlayed = [];
      const proto = AudioBufferSourceNode.prototype, start = proto.start, stop = proto.stop;
      proto.start = function(when, offset) {
        const p = { length: this.buffer.duration, loop: this.loop, from: offset || 0, on: true };
        played.push(p);
        this.addEventListener('ended', () => { p.on = false; });
        this.tenroomsPlayed = p;
        return start.apply(this, arguments);
      };
      proto.stop = function() {
        if (this.tenroomsPlayed) this.tenroomsPlayed.on = false;
        return stop.apply(this, arguments);
      };
    } });
    await playIntoGame(page, shared.server.url);
    await until(page, 'the music of the game to loop',
                () => tenroomsPlayed.some((p) => p.loop && p.on) && tenrooms.state().music);
    await setHidden(page, true);
    await until(page, 'every sound to be held', () => !tenroomsPlayed.some((p) => p.on));
    const held = await page.evaluate(() => tenroomsPlayed.length);
    await setHidden(page, false);
    await until(page, 'the music to go on from where it was held',
                (n) => tenroomsPlayed.slice(n).some((p) => p.loop && p.on && p.from > 0), held);
    assert.equal(await page.evaluate(() => tenrooms.state().music), true);
    assert.deepEqual(log.errors, []);
    await context.close();
  });
});

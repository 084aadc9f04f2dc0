// Playing the web build with touch and mouse: into the game, Continue after a reload, and the
// save and the game clock when the page is hidden.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  animationFrames, openPhone, playIntoGame, sharedSession, tap, until, waitForScene, waitForTicks,
} from './harness.mjs';

const shared = sharedSession();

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
    const context = await shared.browser.newContext({ viewport: { width: 1280, height: 800 } });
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
    await page.goto(shared.server.url);
    await waitForScene(page, 'TitleScene');
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState',
                            { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await page.evaluate(() => localStorage.removeItem('tenrooms.save'));
    await setHidden(true);
    assert.notEqual(await page.evaluate(() => localStorage.getItem('tenrooms.save')), null,
                    'pausing writes the save');
    const frozen = await page.evaluate(() => tenrooms.frames());
    // Long enough for several game frames on a running page, by the page's own clock.
    await animationFrames(page, 30);
    assert.equal(await page.evaluate(() => tenrooms.frames()), frozen);
    await setHidden(false);
    await until(page, 'the game clock to run again', (f) => tenrooms.frames() > f, frozen);
    assert.deepEqual(log.errors, []);
    await context.close();
  });
});

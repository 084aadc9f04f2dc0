// Pictures drawn by the browser: rooms as they should look, never drawn with a picture missing,
// and only the pictures of the present room and those next door kept.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  compareWithReference, enterRoom, openPhone, playIntoGame, sharedSession, testOutput, tour, until,
  waitForStill,
} from './harness.mjs';

const shared = sharedSession();

describe('pictures drawn by the browser', () => {
  // Into the game, with room 1 on screen and every picture of it rasterised.
  async function inRoom1(page) {
    await playIntoGame(page, shared.server.url);
    await until(page, 'room 1 with every picture rasterised',
                () => tenrooms.place()?.place === 'GameScene/room1' &&
                      tenrooms.pictures().pending === 0);
  }

  test('a room and a close-up look as they should', async () => {
    const { context, page, log } = await openPhone(shared.browser, { still: true });
    await inRoom1(page);
    await waitForStill(page);
    const failures = [compareWithReference(await page.screenshot({ scale: 'css' }), 'room1.png',
                                           testOutput)];
    await enterRoom(page, 'table', 'room1_table');
    await waitForStill(page);
    failures.push(compareWithReference(await page.screenshot({ scale: 'css' }),
                                       'room1_table.png', testOutput));
    assert.deepEqual(failures.filter((f) => f), []);
    assert.deepEqual(log.errors, []);
    await context.close();
  });

  test('a room entered at 4x CPU throttling is never drawn with a picture missing', async (t) => {
    const { context, page, log } = await openPhone(shared.browser);
    await inRoom1(page);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const times = [];
    for (const [name, room] of [['ArrowRight', 'room2'], ['shelf1', 'room2_shelf1']])
      times.push(`${room} ${(await enterRoom(page, name, room)).toFixed(0)} ms`);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    t.diagnostic(`from the tap to the first complete frame at 4x throttling: ${times.join(', ')}`);
    assert.equal((await page.evaluate(() => tenrooms.pictures())).misses, 0,
                 'a frame was drawn before its pictures were ready');
    assert.deepEqual(log.errors, []);
    await context.close();
  });

  // The pictures of the rooms next door are kept ready too: back in room 1 the same ones are held.
  test('touring the rooms keeps only the present room\'s pictures and those next door', async () => {
    const { context, page, log } = await openPhone(shared.browser, { still: true });
    await inRoom1(page);
    const held = () => page.evaluate(() => tenrooms.pictures());
    const before = await held();
    await tour(page);
    await until(page, 'no picture pending', () => tenrooms.pictures().pending === 0);
    const after = await held();
    assert.equal(after.textures, before.textures, JSON.stringify({ before, after }));
    assert.equal(after.misses, 0);
    assert.deepEqual(log.errors, []);
    await context.close();
  });
});

// A wrong entry as the browser shows it: the table box's Ok with the wrong tiles dims and shakes
// the tiles the player looks at (with reduced motion they only dim, standing still), and a moment
// later they are drawn exactly as before.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  differingFraction, enterRoom, openPhone, playIntoGame, sharedSession, tap, until, waitForStill,
  waitForTicks,
} from './harness.mjs';

const shared = sharedSession();

// The page rectangle of the row of tiles, from the first tile to the last.
async function tilesClip(page) {
  const [a, f] = await Promise.all(['aw', 'fw'].map((n) => page.evaluate((m) => tenrooms.rect(m), n)));
  const scale = (f.clientX - a.clientX) / (f.x - a.x); // page pixels per canvas pixel
  return { x: a.clientX - (scale * a.w) / 2, y: a.clientY - (scale * a.h) / 2,
           width: f.clientX - a.clientX + scale * a.w, height: scale * a.h };
}

describe('a wrong entry in the browser', () => {
  for (const still of [false, true]) {
    test(`the table box's tiles answer a wrong Ok, ${still ? 'with reduced motion' : 'moving'}`,
         async () => {
      const { context, page, log } = await openPhone(shared.browser, { still });
      await playIntoGame(page, shared.server.url);
      await until(page, 'room 1', () => tenrooms.place()?.place === 'GameScene/room1');
      await enterRoom(page, 'table', 'room1_table');
      await waitForStill(page);
      const clip = await tilesClip(page);
      const before = await page.screenshot({ clip, scale: 'css' });
      // The game's clock is held, so the picture is taken at the same moment of the answer
      // however busy the machine: 0.15 s after the tap.
      await page.evaluate(() => tenrooms.hold(true));
      await tap(page, 'Ok');
      await waitForTicks(page, 1); // the tap has been handled
      await page.evaluate(() => tenrooms.advance(0.15));
      const during = await page.screenshot({ clip, scale: 'css' });
      const seen = differingFraction(before, during).fraction;
      await page.evaluate(() => tenrooms.hold(false));
      await waitForStill(page);
      const after = await page.screenshot({ clip, scale: 'css' });
      const rest = differingFraction(before, after);
      assert.ok(seen > 0.2, `the tiles look the same after a wrong Ok: ${seen}`);
      assert.ok(rest.fraction < 0.002, `the tiles do not come to rest: ${rest.fraction}`);
      assert.equal((await page.evaluate(() => tenrooms.state())).room, 'room1_table');
      assert.deepEqual(log.errors, []);
      await context.close();
    });
  }
});

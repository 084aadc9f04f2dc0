// The game recovers from what the browser does to it: a lost drawing context, storage that
// refuses, no network.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  differingFraction, openPhone, playIntoGame, sharedSession, tap, until, waitForOfflineCache,
  waitForScene, waitForStill,
} from './harness.mjs';

const shared = sharedSession();

describe('a lost drawing context', () => {
  test('comes back: the same picture is drawn again and the game plays on', async () => {
    const { context, page, log } = await openPhone(shared.browser);
    await page.goto(shared.server.url);
    await waitForScene(page, 'TitleScene');
    await waitForStill(page);
    const before = await page.screenshot({ scale: 'css' });
    await page.evaluate(() => {
      const gl = document.getElementById('canvas').getContext('webgl');
      window.loseContext = gl.getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    // The game lets its renderer go when the browser says the context is lost.
    await until(page, 'the game to drop its renderer', () => tenrooms.pictures() === null);
    const drawnBefore = await page.evaluate(() => tenrooms.drawn());
    await page.evaluate(() => window.loseContext.restoreContext());
    await until(page, 'a still frame drawn by the new context',
                (n) => tenrooms.drawn() > n && tenrooms.still(), drawnBefore, { polling: 'raf' });
    const after = await page.screenshot({ scale: 'css' });
    const { fraction, reason } = differingFraction(before, after);
    assert.ok(fraction < 0.02, `${(fraction * 100).toFixed(2)}% of pixels differ ${reason}`);
    await tap(page, 'NewGameBtn');
    await waitForScene(page, 'OpeningScene');
    assert.deepEqual(log.errors, []);
    await context.close();
  });
});

describe('storage that refuses', () => {
  const cases = [
    {
      name: 'blocked storage (reading localStorage throws)',
      script: () => {
        Object.defineProperty(window, 'localStorage', {
          get() { throw new DOMException('storage is blocked', 'SecurityError'); },
        });
      },
      expect: /browser storage is unavailable \(SecurityError\)/,
    },
    {
      name: 'full storage (every write throws)',
      script: () => {
        Storage.prototype.setItem = function () {
          throw new DOMException('the quota is used up', 'QuotaExceededError');
        };
      },
      expect: /could not save the game in this browser \(QuotaExceededError\)/,
    },
  ];
  for (const c of cases) {
    test(`${c.name}: the game plays on and says why once`, async () => {
      const { context, page, log } = await openPhone(shared.browser, { initScript: c.script });
      await playIntoGame(page, shared.server.url);
      await tap(page, 'table');
      await until(page, 'room1_table', () => tenrooms.state().room === 'room1_table');
      const storageErrors = log.errors.filter((e) => c.expect.test(e));
      assert.equal(storageErrors.length, 1, log.errors.join('\n'));
      assert.deepEqual(log.errors.filter((e) => !c.expect.test(e)), []);
      await context.close();
    });
  }

  test('an unreadable saved game is kept aside whole, beside an earlier copy', async () => {
    const broken = '{"presentScene": "room3", \u0000 broken';
    const { context, page, log } = await openPhone(shared.browser, {
      initScript: (record) => {
        if (!sessionStorage.getItem('seeded')) {
          sessionStorage.setItem('seeded', '1');
          localStorage.setItem('tenrooms.save.bad1', 'an earlier copy');
          localStorage.setItem('tenrooms.save', record);
        }
      },
      initArg: broken,
    });
    await page.goto(shared.server.url);
    await waitForScene(page, 'TitleScene');
    assert.equal(await page.evaluate(() => tenrooms.rect('ContinueBtn')), null);
    assert.deepEqual(await page.evaluate(() => [localStorage.getItem('tenrooms.save.bad1'),
                                                localStorage.getItem('tenrooms.save.bad2')]),
                     ['an earlier copy', broken]);
    assert.equal(log.errors.length, 1, log.errors.join('\n'));
    assert.match(log.errors[0], /unreadable; it was kept aside as tenrooms.save.bad2 /);
    await context.close();
  });
});

describe('offline', () => {
  test('once opened, the game starts again with no network', async () => {
    const { context, page, log } = await openPhone(shared.browser);
    await page.goto(shared.server.url);
    await waitForScene(page, 'TitleScene');
    await waitForOfflineCache(page);
    await context.setOffline(true);
    await page.reload();
    await waitForScene(page, 'TitleScene');
    assert.deepEqual(log.errors, []);
    await context.close();
  });
});

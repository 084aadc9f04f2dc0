// A phone's visit as its owner and an audit see it: what crosses the network on a first visit
// and on the next one, and a main thread never held up for long before the title takes a tap.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  enterRoom, launch, openPhone, playIntoGame, startCountingServer, tourSteps, until,
  waitForOfflineCache, waitForScene,
} from './harness.mjs';

const KiB = 1024;
let server, browser;
before(async () => {
  server = await startCountingServer();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

describe('the network', () => {
  test('a first visit fetches each file once; the next one almost nothing', async () => {
    const { context, page, log } = await openPhone(browser);
    server.traffic.bytes = 0;
    server.traffic.paths.length = 0;
    await page.goto(server.url);
    await waitForScene(page, 'TitleScene');
    await waitForOfflineCache(page);
    const cold = { bytes: server.traffic.bytes, paths: [...server.traffic.paths] };
    const seen = JSON.stringify(cold);
    assert.equal(new Set(cold.paths).size, cold.paths.length, `a file fetched twice: ${seen}`);
    assert.ok(cold.paths.length <= 10, `${cold.paths.length} requests: ${seen}`);
    assert.ok(cold.bytes <= 300 * KiB, `${(cold.bytes / KiB).toFixed(1)} KiB: ${seen}`);

    // The next visit, network on: the worker answers from its cache; the browser only asks
    // whether the worker itself changed.
    server.traffic.bytes = 0;
    server.traffic.paths.length = 0;
    const again = await context.newPage();
    await again.goto(server.url);
    await waitForScene(again, 'TitleScene');
    const warm = JSON.stringify(server.traffic);
    assert.ok(server.traffic.bytes <= 2 * KiB, `the second visit: ${warm}`);
    assert.deepEqual(log.errors, []);
    await context.close();
  });
});

describe('the main thread', () => {
  test('no task over 50 ms before the title takes a tap; the sounds are made elsewhere, the same',
       async (t) => {
    // How long a task takes is the machine's as much as the page's: the tests run side by side,
    // beside the builds, on as few as two busy cores. So the lengths are only reported here, and
    // checked when TENROOMS_WEB_TIMING=1 (`tests/web/run --measure` runs this file so, alone).
    // A long task the page itself makes shows on every load; one that a busy machine makes does
    // not: the page is loaded up to three times, and one load with none is enough.
    const timed = process.env.TENROOMS_WEB_TIMING === '1';
    const loads = [];
    for (let attempt = 0; attempt < 3; ++attempt) {
      const { context, page, log } = await openPhone(browser, {
        initScript: () => {
          window.longTasks = [];
          new PerformanceObserver((list) => {
            for (const e of list.getEntries())
              window.longTasks.push({ at: Math.round(e.startTime), ms: Math.round(e.duration) });
          }).observe({ type: 'longtask', buffered: true });
        },
      });
      await page.goto(server.url);
      await waitForScene(page, 'TitleScene');
      await until(page, 'the title still, ready for a tap', () => tenrooms.still(), null,
                  { polling: 100 });
      const ready = await page.evaluate(() => performance.now());
      const clips = ['sound/bgm0', 'sound/se0', 'sound/se1', 'sound/se2'];
      await until(page, 'the start-up sounds made by the worker',
                  (c) => c.every((p) => tenrooms.sound(p).worker), clips, { polling: 250 });
      const long = (await page.evaluate(() => window.longTasks))
        .filter((t) => t.at < ready && t.ms > 50);
      loads.push({ ready: Math.round(ready), long });
      for (const clip of clips) {
        const { worker, here } = await page.evaluate((c) => tenrooms.sound(c), clip);
        assert.equal(worker, here, `${clip}: the worker's samples differ from the synth's here`);
      }
      assert.deepEqual(log.errors, []);
      await context.close();
      if (long.length === 0 || !timed) break;
    }
    t.diagnostic(`tasks over 50 ms before the title was ready: ${JSON.stringify(loads)}`);
    if (timed) {
      assert.ok(loads.some((l) => l.long.length === 0),
                `long tasks before the title was ready, on every load: ${JSON.stringify(loads)}`);
    }
  });
});

describe('a tap on arrival', () => {
  test('a tap on a way out just after arriving is answered as fast as one made later',
       async (t) => {
    // The times are the machine's as much as the page's, as with the tasks above: reported here,
    // checked when TENROOMS_WEB_TIMING=1. A page that makes an early tap wait for the next room's
    // pictures is slow on every walk; a machine that stalls the page for a moment is not: the walk
    // is made up to three times, and one that meets the mark is enough.
    const timed = process.env.TENROOMS_WEB_TIMING === '1';
    const walks = [];
    for (let attempt = 0; attempt < 3; ++attempt) {
      const { context, page, log } = await openPhone(browser);
      await playIntoGame(page, server.url);
      await until(page, 'every picture ready', () => tenrooms.pictures().pending === 0, null,
                  { polling: 100 });
      // Twenty steps of the walk through the rooms (round it and on), each tapped at once on
      // arriving, while the rooms next door are still being rasterised; then twenty more, each
      // after every picture is ready and the page has rested.
      const walk = [...tourSteps, ...tourSteps, ...tourSteps];
      const early = [], late = [], arrivals = [];
      for (const [name, room] of walk.slice(0, 20)) {
        arrivals.push(await page.evaluate(() => performance.now() - tenrooms.place().at));
        early.push(await enterRoom(page, name, room));
      }
      for (const [name, room] of walk.slice(20, 40)) {
        await until(page, 'every picture ready', () => tenrooms.pictures().pending === 0, null,
                    { polling: 100 });
        await until(page, 'a still frame', () => tenrooms.still(), null, { polling: 100 });
        late.push(await enterRoom(page, name, room));
      }
      const median = [...late].sort((a, b) => a - b)[late.length >> 1];
      const slowest = Math.max(...early);
      walks.push({ slowest: Math.round(slowest), median: Math.round(median),
                   early: early.map(Math.round), late: late.map(Math.round),
                   arrivals: arrivals.map(Math.round) });
      assert.deepEqual(log.errors, []);
      await context.close();
      if (slowest <= 2 * median || !timed) break;
    }
    t.diagnostic(`early taps' slowest and late taps' median (ms): ${JSON.stringify(walks)}`);
    if (timed) {
      assert.ok(walks.some((w) => w.slowest <= 2 * w.median),
                `an early tap slower than twice the late median, on every walk: ${JSON.stringify(walks)}`);
    }
  });
});

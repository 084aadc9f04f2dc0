// Audits the served site with Lighthouse (pinned in package-lock.json) in the tests' Chromium,
// with its mobile settings (a mid-range phone, simulated slow 4G and 4x slower CPU), three times,
// and writes the median of each score and metric into docs/web-figures.md. A report, not a
// test: nothing here passes or fails.
import { launch as launchChrome } from 'chrome-launcher';
import lighthouse from 'lighthouse';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { chromiumPath, site, startServer, writeFigures } from './harness.mjs';

const runs = 3;
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
const server = await startServer();
const results = [];
try {
  for (let i = 0; i < runs; ++i) {
    // A fresh browser each run, so every run is a first visit.
    const chrome = await launchChrome({
      chromePath: chromiumPath(),
      chromeFlags: ['--headless=new', '--no-sandbox', '--enable-unsafe-swiftshader',
                    '--use-angle=swiftshader'],
    });
    try {
      const { lhr } = await lighthouse(server.url, {
        port: chrome.port, output: 'json', logLevel: 'error',
        onlyCategories: ['performance', 'accessibility', 'best-practices'],
      });
      results.push(lhr);
      console.log(`lighthouse: run ${i + 1}: performance ` +
                  `${Math.round(lhr.categories.performance.score * 100)}`);
    } finally {
      await chrome.kill();
    }
  }
} finally {
  server.stop();
}

const lines = [];
const version = results[0].lighthouseVersion;
lines.push(`Lighthouse ${version}, mobile settings, median of ${runs} runs:`);
for (const [id, name] of [['performance', 'performance'], ['accessibility', 'accessibility'],
                          ['best-practices', 'best practices']])
  lines.push(`  ${name.padEnd(28)} ${median(results.map((r) => Math.round(r.categories[id].score * 100)))}`);
const metrics = [
  ['first-contentful-paint', 'first contentful paint', 'ms'],
  ['largest-contentful-paint', 'largest contentful paint', 'ms'],
  ['total-blocking-time', 'total blocking time', 'ms'],
  ['cumulative-layout-shift', 'cumulative layout shift', ''],
  ['speed-index', 'speed index', 'ms'],
  ['interactive', 'time to interactive', 'ms'],
];
for (const [id, name, unit] of metrics) {
  const v = median(results.map((r) => r.audits[id].numericValue));
  lines.push(`  ${name.padEnd(28)} ${unit ? `${Math.round(v)} ms` : v.toFixed(3)}`);
}
// What Lighthouse still finds wanting, from the median run by performance.
const byScore = [...results].sort((a, b) => a.categories.performance.score -
                                              b.categories.performance.score);
const mid = byScore[runs >> 1];
const failing = Object.values(mid.audits)
  .filter((a) => a.score !== null && a.score < 0.9 && a.scoreDisplayMode !== 'informative' &&
                 a.scoreDisplayMode !== 'notApplicable' && a.scoreDisplayMode !== 'manual')
  .map((a) => a.id);
// The whole report of that run, for a closer look.
writeFileSync(join(site, '..', 'lighthouse.json'), JSON.stringify(mid));
lines.push(`  audits below 0.9 in the median run: ${failing.length ? failing.join(', ') : 'none'}`);
for (const l of lines) console.log(l);
writeFigures('lighthouse', 'Lighthouse', 'tests/web/run --lighthouse',
             'against the site app/web/serve.py sends, in the tests\' Chromium', lines);

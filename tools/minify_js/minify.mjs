// Shrinks a JavaScript file in place with terser: the web build's tenrooms.js, which Emscripten
// writes readable. Every name the file declares is shortened, but `Module`, which the page
// declares too; the page's own globals and properties (the test hook's) are never renamed.
// usage: node minify.mjs FILE.js
import { readFileSync, renameSync, writeFileSync } from 'node:fs';
import { minify } from 'terser';

const file = process.argv[2];
if (!file) {
  console.error('usage: node minify.mjs FILE.js');
  process.exit(2);
}
const source = readFileSync(file, 'utf8');
const result = await minify(source, {
  ecma: 2017,
  compress: { passes: 2 },
  mangle: { reserved: ['Module'] },
  toplevel: true,
  format: { comments: false },
});
writeFileSync(`${file}.tmp`, result.code);
renameSync(`${file}.tmp`, file);
console.log(`minify_js: ${file}: ${source.length} -> ${result.code.length} bytes`);

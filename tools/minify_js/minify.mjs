// Shrinks a JavaScript file in place with terser: the web build's tenrooms.js, which Emscripten
// writes readable. Names the page itself reaches (Module, the test hook's functions) are
// top-level or properties, and neither is renamed; only names inside functions are.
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
  mangle: true,
  toplevel: false,
  format: { comments: false },
});
writeFileSync(`${file}.tmp`, result.code);
renameSync(`${file}.tmp`, file);
console.log(`minify_js: ${file}: ${source.length} -> ${result.code.length} bytes`);

// Checks every .glb and .gltf file under the given folders with the Khronos glTF validator:
//   npm ci --prefix tools/gltfcheck && node tools/gltfcheck/check.js data
// Prints one line per file and every message; exits 1 when a file has an error or a warning.
const fs = require("fs");
const path = require("path");
const validator = require("gltf-validator");

function files(dir) {
    return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
        const p = path.join(dir, e.name);
        if (e.isDirectory()) return files(p);
        return /\.(glb|gltf)$/.test(e.name) ? [p] : [];
    });
}

async function main() {
    const all = process.argv.slice(2).flatMap(files).sort();
    let bad = 0;
    const totals = { numErrors: 0, numWarnings: 0, numInfos: 0, numHints: 0 };
    for (const file of all) {
        const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {
            uri: file,
            maxIssues: 100,
            externalResourceFunction: (uri) =>
                Promise.resolve(new Uint8Array(fs.readFileSync(path.join(path.dirname(file), uri)))),
        });
        const i = report.issues;
        for (const k of Object.keys(totals)) totals[k] += i[k];
        console.log(`${file}: ${i.numErrors} errors, ${i.numWarnings} warnings, ` +
            `${i.numInfos} infos, ${i.numHints} hints`);
        for (const m of i.messages) console.log(`  ${m.code} ${m.pointer || ""}: ${m.message}`);
        if (i.numErrors || i.numWarnings) bad++;
    }
    console.log(`${all.length} files checked by ${require("gltf-validator/package.json").name} ` +
        `${validator.version()}: ${totals.numErrors} errors, ${totals.numWarnings} warnings, ` +
        `${totals.numInfos} infos, ${totals.numHints} hints; ${bad} files with errors or warnings`);
    process.exit(bad ? 1 : 0);
}

main().catch((e) => {
    console.error(e.message || e);
    process.exit(2);
});

// The FSRS reference optimizer (npm @open-spaced-repetition/binding) on the
// items that tangocho-fsrs-bench wrote: prints its 21 parameters as JSON and
// its seconds on standard error. A measuring stick only; never part of Tangocho.
//   node fsrs_reference.mjs ITEMS.json   (with the package in NODE_PATH's reach)
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";

const require = createRequire(process.cwd() + "/");
const binding = require("@open-spaced-repetition/binding");
const lists = JSON.parse(readFileSync(process.argv[2], "utf8"));
const items = lists.map(
  (reviews) => new binding.FSRSBindingItem(reviews.map(([grade, days]) => new binding.FSRSBindingReview(grade, days))),
);
const start = process.hrtime.bigint();
// Its promise resolves at its progress timer: a short one, so the time is the fit's.
const parameters = await binding.computeParameters(items, { enableShortTerm: true, numRelearningSteps: 1, timeout: 10 });
const seconds = Number(process.hrtime.bigint() - start) / 1e9;
console.log(JSON.stringify(parameters));
console.error(`reference_fit_seconds ${seconds.toFixed(3)}`);

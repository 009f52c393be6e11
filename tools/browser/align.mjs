// Lines up two lists of links in page order and names their differences:
// links with the same href are matched first (longest common subsequence);
// in each stretch between matches, links with the same text are paired as a
// "href" difference; what is left is "missing" (only the browser has it) or
// "extra" (only Linkhaul has it). A matched pair whose texts differ is a
// "text" difference.

// Above this many cells the exact alignment gives way to a greedy one.
const MAX_TABLE_CELLS = 20_000_000;
const GREEDY_LOOKAHEAD = 200;

// Index pairs [i, j] with eq(a[i], b[j]), increasing in both.
function commonPairs(a, b, eq) {
  let start = 0;
  while (start < a.length && start < b.length && eq(a[start], b[start])) ++start;
  let endA = a.length;
  let endB = b.length;
  while (endA > start && endB > start && eq(a[endA - 1], b[endB - 1])) {
    --endA;
    --endB;
  }
  const head = Array.from({ length: start }, (_, i) => [i, i]);
  const tail = Array.from({ length: a.length - endA }, (_, k) => [endA + k, endB + k]);
  const middle =
    (endA - start) * (endB - start) <= MAX_TABLE_CELLS
      ? tablePairs(a, b, eq, start, endA, start, endB)
      : greedyPairs(a, b, eq, start, endA, start, endB);
  return [...head, ...middle, ...tail];
}

function tablePairs(a, b, eq, a0, a1, b0, b1) {
  const n = a1 - a0;
  const m = b1 - b0;
  const width = m + 1;
  const table = new Uint32Array((n + 1) * width);
  for (let i = n - 1; i >= 0; --i) {
    for (let j = m - 1; j >= 0; --j) {
      table[i * width + j] = eq(a[a0 + i], b[b0 + j])
        ? table[(i + 1) * width + j + 1] + 1
        : Math.max(table[(i + 1) * width + j], table[i * width + j + 1]);
    }
  }
  const pairs = [];
  for (let i = 0, j = 0; i < n && j < m; ) {
    if (eq(a[a0 + i], b[b0 + j])) {
      pairs.push([a0 + i++, b0 + j++]);
    } else if (table[(i + 1) * width + j] >= table[i * width + j + 1]) {
      ++i;
    } else {
      ++j;
    }
  }
  return pairs;
}

function greedyPairs(a, b, eq, a0, a1, b0, b1) {
  const pairs = [];
  let i = a0;
  let j = b0;
  while (i < a1 && j < b1) {
    if (eq(a[i], b[j])) {
      pairs.push([i++, j++]);
      continue;
    }
    let step = null;
    for (let d = 1; d <= GREEDY_LOOKAHEAD && !step; ++d) {
      if (j + d < b1 && eq(a[i], b[j + d])) step = [0, d];
      else if (i + d < a1 && eq(a[i + d], b[j])) step = [d, 0];
    }
    if (!step) step = [1, 1];
    i += step[0];
    j += step[1];
  }
  return pairs;
}

// The differences between the expected links and Linkhaul's, in page order:
// { kind: 'missing' | 'extra' | 'href' | 'text', expected?, linkhaul? },
// and the number of links the two lists hold together.
export function compareLinks(expected, linkhaul) {
  const diffs = [];
  let compared = 0;
  const stretch = (e0, e1, l0, l1) => {
    const a = expected.slice(e0, e1);
    const b = linkhaul.slice(l0, l1);
    const pairs = commonPairs(a, b, (x, y) => x.text === y.text);
    let i = 0;
    let j = 0;
    for (const [pi, pj] of [...pairs, [a.length, b.length]]) {
      for (; i < pi; ++i, ++compared) diffs.push({ kind: 'missing', expected: a[i] });
      for (; j < pj; ++j, ++compared) diffs.push({ kind: 'extra', linkhaul: b[j] });
      if (pi < a.length) {
        diffs.push({ kind: 'href', expected: a[i++], linkhaul: b[j++] });
        ++compared;
      }
    }
  };
  let e = 0;
  let l = 0;
  for (const [pi, pj] of [...commonPairs(expected, linkhaul, (x, y) => x.href === y.href), [expected.length, linkhaul.length]]) {
    stretch(e, pi, l, pj);
    if (pi < expected.length) {
      if (expected[pi].text !== linkhaul[pj].text) {
        diffs.push({ kind: 'text', expected: expected[pi], linkhaul: linkhaul[pj] });
      }
      ++compared;
    }
    e = pi + 1;
    l = pj + 1;
  }
  return { diffs, compared };
}

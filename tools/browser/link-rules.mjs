// What a download manager should receive from a browser's document.links:
// the rules Linkhaul applies after reading the links, applied to the list
// browser-links.mjs prints.

// Schemes a download manager cannot fetch.
const UNFETCHABLE = new Set(['mailto:', 'tel:', 'sms:', 'data:', 'blob:', 'about:']);

function parse(address, base) {
  try {
    return new URL(address, base);
  } catch {
    return null;
  }
}

function withoutFragment(url) {
  const copy = new URL(url.href);
  copy.hash = '';
  return copy.href;
}

// The first '...' or "..." literal of a javascript: href, with \' \" and \\
// unescaped; null when there is none.
export function scriptAddress(raw) {
  const colon = raw.indexOf(':');
  const code = raw.slice(colon + 1);
  const open = code.search(/['"]/);
  if (open < 0) return null;
  const quote = code[open];
  let literal = '';
  for (let i = open + 1; i < code.length; ++i) {
    const c = code[i];
    if (c === quote) return literal;
    if (c === '\\' && i + 1 < code.length && '\'"\\'.includes(code[i + 1])) {
      literal += code[++i];
    } else {
      literal += c;
    }
  }
  return null; // never closed
}

// The text a manager gets: the element's text (an area's alt); when empty,
// the title; when that is empty too, the alt of the anchor's first img.
export function linkText(link) {
  const own = link.tag === 'area' ? link.alt : link.text;
  if (own) return own;
  if (link.title) return link.title;
  return link.tag === 'a' ? link.alt : '';
}

// The browser's links as (href, text) pairs, in page order, as Linkhaul
// should hand them over for the page at pageUrl whose base URL is base.
export function expectedLinks(links, pageUrl, base) {
  const page = withoutFragment(new URL(pageUrl));
  const out = [];
  for (const link of links) {
    // a.href is the attribute as written when it does not resolve.
    let url = parse(link.href);
    if (!url) continue;
    if (url.protocol === 'javascript:') {
      const literal = scriptAddress(link.raw ?? '');
      url = literal === null ? null : parse(literal, base);
      if (!url) continue;
    }
    if (UNFETCHABLE.has(url.protocol) || url.protocol === 'javascript:') continue;
    if (withoutFragment(url) === page) continue;
    out.push({ href: url.href, text: linkText(link) });
  }
  return out;
}

// Browser keys as the keystrokes the program reads (scan code * 256 +
// character), as the window host gives them: grey cursor keys carry E0h,
// printable characters their own code.
const named = {
  Home: 0x47e0, ArrowUp: 0x48e0, PageUp: 0x49e0, ArrowLeft: 0x4be0, ArrowRight: 0x4de0,
  End: 0x4fe0, ArrowDown: 0x50e0, PageDown: 0x51e0, Insert: 0x52e0, Delete: 0x53e0,
  Enter: 0x1c0d, Escape: 0x011b, Backspace: 0x0e08, Tab: 0x0f09,
};

// The keystroke of a keydown event, or -1 for a key the program does not read.
export function keystrokeOf(event) {
  if (event.altKey || event.metaKey) return -1;
  if (event.key in named) return named[event.key];
  const f = /^F([1-9]|10)$/.exec(event.key);
  if (f) return 0x3b00 + (Number(f[1]) - 1) * 0x100;
  if (event.key.length === 1 && !event.ctrlKey) {
    const code = event.key.charCodeAt(0);
    if (code >= 0x20 && code < 0x7f) return code;
  }
  return -1;
}

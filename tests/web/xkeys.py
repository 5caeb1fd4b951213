#!/usr/bin/python3
"""Real input through an X server (XTest), for the browser's keyboard-layout test.

  xkeys.py DISPLAY     then one command a line on stdin, each answered with "ok":
    click X Y          the pointer to (X, Y) on the screen and a left click there
    key KEYCODE        that key down for a tenth of a second, then up

A key code names a key's place (38 is the key right of Caps Lock), so what it types is up to the X
server's layout, as for a player's real keyboard.
"""
import sys
import time

from Xlib import X, display
from Xlib.ext import xtest


def main():
    d = display.Display(sys.argv[1])
    for line in sys.stdin:
        words = line.split()
        if words[:1] == ['click']:
            xtest.fake_input(d, X.MotionNotify, x=int(words[1]), y=int(words[2]))
            xtest.fake_input(d, X.ButtonPress, 1)
            xtest.fake_input(d, X.ButtonRelease, 1)
            d.sync()
        elif words[:1] == ['key']:
            xtest.fake_input(d, X.KeyPress, int(words[1]))
            d.sync()
            time.sleep(0.1)
            xtest.fake_input(d, X.KeyRelease, int(words[1]))
            d.sync()
        else:
            print(f'unknown command: {line.strip()}', flush=True)
            continue
        print('ok', flush=True)


if __name__ == '__main__':
    main()

// The practice-mode on-screen keyboard with the key to press drawn opaque.
#pragma once

void draw_key_guide();

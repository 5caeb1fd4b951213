// Pieces of SQL the profile's queries share.
#pragma once

// started_at is UTC text; a day is the player's local calendar day, counted from 1970-01-01.
#define LOCAL_DAY(column) "CAST(julianday(date(" column ", 'localtime')) - 2440587.5 AS INTEGER)"

// What a game could have stored, so a hand-edited or damaged row (text in a number column, a fight of
// 1e-300 s, 2^63 - 1 ms) counts as unknown rather than as a record: BETWEEN is false for text and NULL.
// A fight lasts at most a day; nobody strikes more than 100 keys a second.
#define PLAUSIBLE_FIGHT(t)                                                                           \
  "(" t "fight_seconds BETWEEN 0 AND 86400 AND " t "presses BETWEEN 0 AND 10000000 AND " t "strikes BETWEEN 0 AND " t \
  "presses AND " t "strikes <= 100 * " t "fight_seconds AND " t "words BETWEEN 0 AND " t "presses)"
#define PLAUSIBLE_MS(c) "CASE WHEN typeof(" c ") = 'integer' AND " c " BETWEEN 0 AND 60000 THEN " c " END"

// A figure read back, within 0..most; anything else (not finite, below 0) is 0.
inline double plausible_figure(double v, double most) { return v >= 0 && v <= most ? v : v > most ? most : 0; }

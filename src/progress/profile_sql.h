// Pieces of SQL the profile's queries share.
#pragma once

// started_at is UTC text; a day is the player's local calendar day, counted from 1970-01-01.
#define LOCAL_DAY(column) "CAST(julianday(date(" column ", 'localtime')) - 2440587.5 AS INTEGER)"

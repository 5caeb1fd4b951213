// The typing strike: a just-pressed key hits every ready front ring whose target it is.
#pragma once
#include "platform/key_codes.h"  // letter_key_table

void check_strikes();

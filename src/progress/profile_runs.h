// The run being written, for the profile's opening and closing.
#pragma once

void end_open_run();  // a run still open ends as "left"
void forget_run();    // a profile opened anew has no run open
void say_unwritten();  // what could not be written is said once, and dropped
void profile_changed();  // another profile's rows came in (one opened behind the title)

// StepPace: the pace of the turn step, from the player's options. A seat that
// decides when asked (SeatPlayer) acts on the actionTick-th counted tick of
// the step timer; with keepPersonTrick the trick a person completes stays on
// the table like a computer's and the step collects it.
#pragma once

// A computer seat acts on the tick after 40 counted ticks of the 30 ms step
// timer, about every 1.2 seconds.
const int ticksPerAction = 40;
const int stepTimerMilliseconds = 30;

struct StepPace {
    int actionTick = ticksPerAction + 1;
    bool keepPersonTrick = false;
};

// The signals whose default action ends the program, as the places that
// must put something back first (the terminal's modes, a temporary file)
// need to know them.
#pragma once

#include <array>
#include <csignal>

namespace dolmet::platform {

// Sent to the program from outside: by a user or a terminal (interrupt,
// quit, hang-up, termination, abort), a closed pipe, a timer or a limit of
// the system, or another program (the user signals, the real-time ones,
// which for_each_sent_signal adds). An abort may also be the program's own.
// SIGXFSZ is left to the places that write.
inline constexpr std::array kSentSignals = {
    SIGHUP,    SIGINT,  SIGQUIT,   SIGTERM, SIGABRT, SIGPIPE, SIGALRM,
    SIGUSR1,   SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

// Made by the program itself when an instruction or a system call faults;
// they may also be sent.
inline constexpr std::array kFaultSignals = {SIGSEGV, SIGILL, SIGFPE, SIGSYS};

// The signals that stop the program by their default action: the terminal's
// suspend key (or a kill from elsewhere), and a read or a change of the
// terminal from the background.
inline constexpr std::array kStopSignals = {SIGTSTP, SIGTTIN, SIGTTOU};

// Whether a fault signal was made by an instruction of the program (not
// sent): returning from its handler makes the instruction fault again, with
// its details for the action put back, so it is not raised again.
inline bool is_instruction_fault(int sig, const siginfo_t *info) {
  return (sig == SIGSEGV || sig == SIGILL || sig == SIGFPE || sig == SIGBUS) && info != nullptr &&
         info->si_code > 0;
}

template <class F> void for_each_sent_signal(F f) {
  for (int sig : kSentSignals)
    f(sig);
#ifdef SIGRTMIN
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
    f(sig);
#endif
}

} // namespace dolmet::platform

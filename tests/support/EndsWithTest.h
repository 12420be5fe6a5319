#pragma once

#include <QProcess>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

// Makes a program that a test starts die with the test: when CTest kills a test that timed out,
// no destructor runs, and the apps and servers it started would keep running and loading the
// machine. Call before QProcess::start.
inline void endsWithTest(QProcess &process)
{
    const pid_t test = getpid();
    process.setChildProcessModifier([test] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != test) // the test ended before the line above
            _exit(1);
    });
}

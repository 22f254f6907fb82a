/*
 * libnathrtiming: the native methods of the Java class
 * com.corvane.highrestiming.HighResTiming.  One tick is one nanosecond of
 * CLOCK_MONOTONIC.  No state, no locks: safe from any number of threads.
 */
#include <jni.h>
#include <stdint.h>
#include <time.h>

JNIEXPORT jlong JNICALL Java_com_corvane_highrestiming_HighResTiming_NatHRTimingGetTicksPerSecond(JNIEnv *env,
                                                                                               jobject self) {
    (void)env;
    (void)self;
    return 1000000000;
}

/* Seconds times 1e9 plus nanoseconds, in double precision, truncated toward
 * zero: exact below 2^53 ns (about 104 days of uptime), beyond that the sum
 * rounded to the nearest double. */
JNIEXPORT jlong JNICALL Java_com_corvane_highrestiming_HighResTiming_NatHRTimingGetTickCount(JNIEnv *env,
                                                                                          jobject self) {
    (void)env;
    (void)self;
    struct timespec now = {0, 0};
    clock_gettime(CLOCK_MONOTONIC, &now);
    double ticks = (double)now.tv_sec * 1.0e9 + (double)now.tv_nsec;
    return (jlong)ticks;
}

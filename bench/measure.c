/* Runs a command and prints its processor time (user and system, all its
 * threads) in seconds, its peak resident memory in KiB and its wall-clock
 * time in seconds, "CPU KIB WALL", on standard output; the command's own
 * output goes to /dev/null. The exit status is the command's.
 * Usage: measure COMMAND [ARGUMENTS...] */
#define _DEFAULT_SOURCE

#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now(void) {
	struct timespec t;
	clock_gettime(CLOCK_MONOTONIC, &t);
	return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

int main(int argc, char** argv) {
	if (argc < 2) {
		fprintf(stderr, "usage: %s COMMAND [ARGUMENTS...]\n", argv[0]);
		return 2;
	}
	double start = now();
	pid_t child = fork();
	if (child < 0) {
		perror("fork");
		return 2;
	}
	if (child == 0) {
		int devnull = open("/dev/null", O_WRONLY);
		if (devnull >= 0) {
			dup2(devnull, STDOUT_FILENO);
			dup2(devnull, STDERR_FILENO);
		}
		execvp(argv[1], argv + 1);
		_exit(127);
	}
	int status = 0;
	struct rusage usage;
	if (wait4(child, &status, 0, &usage) < 0) {
		perror("wait4");
		return 2;
	}
	double wall = now() - start;
	double cpu = (double)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
	             (double)(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
	printf("%.3f %ld %.3f\n", cpu, usage.ru_maxrss, wall);
	return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

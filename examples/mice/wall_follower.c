/* A left-hand wall follower for quorvan-sim --mouse ./wall_follower
 * (build: cc -O2 -o wall_follower wall_follower.c).
 *
 * It keeps a wall on its left: turns left where the left is open, else right until the way
 * ahead is open, then drives one cell. It stops in the goal, or when it stands in a cell
 * facing as it did before: from there it would go round the same loop for ever. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define MAX_SIDE 64

static const int DX[4] = {0, 1, 0, -1}; /* north, east, south, west */
static const int DY[4] = {1, 0, -1, 0};

static char reply[4096];

/* Sends a command and reads its reply, without the line end. */
static const char* ask(const char* command) {
    printf("%s\n", command);
    fflush(stdout);                                  /* the simulator sees the line now */
    if (!fgets(reply, sizeof reply, stdin)) exit(1); /* the simulator has gone */
    reply[strcspn(reply, "\r\n")] = '\0';
    return reply;
}

int main(void) {
    static unsigned char goal[MAX_SIDE][MAX_SIDE];
    static unsigned char seen[MAX_SIDE][MAX_SIDE][4]; /* in a cell facing a way, before a move */
    const int width = atoi(ask("mazeWidth"));
    const int height = atoi(ask("mazeHeight"));
    int x = 0, y = 0, heading = 0, moves = 0;
    char* at;
    if (width < 1 || width > MAX_SIDE || height < 1 || height > MAX_SIDE) {
        fprintf(stderr, "a maze of %d x %d is more than this mouse keeps\n", width, height);
        return 1;
    }
    at = (char*)ask("goalCells");
    for (;;) { /* "x y x y ..." */
        char* end;
        const long gx = strtol(at, &end, 10), gy = strtol(end, &at, 10);
        if (end == at || gx < 0 || gx >= width || gy < 0 || gy >= height) break;
        goal[gx][gy] = 1;
    }

    while (!goal[x][y]) {
        if (seen[x][y][heading]) {
            fprintf(stderr, "going round a loop after %d moves: giving up\n", moves);
            return 0;
        }
        seen[x][y][heading] = 1;
        printf("setColor %d %d c\n", x, y);
        if (strcmp(ask("wallLeft"), "false") == 0) {
            ask("turnLeft");
            heading = (heading + 3) % 4;
        } else {
            while (strcmp(ask("wallFront"), "true") == 0) {
                ask("turnRight");
                heading = (heading + 1) % 4;
            }
        }
        if (strcmp(ask("moveForward"), "ack") != 0) {
            fprintf(stderr, "crashed at %d %d\n", x, y);
            return 1;
        }
        x += DX[heading];
        y += DY[heading];
        ++moves;
    }
    fprintf(stderr, "in the goal after %d moves, score %s\n", moves, ask("getStat score"));
    return 0;
}

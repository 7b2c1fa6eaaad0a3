/* A flood-fill mouse for quorvan-sim --mouse ./flood_fill
 * (build: cc -O2 -o flood_fill flood_fill.c).
 *
 * It learns the maze as it goes: in each cell it asks for the walls ahead, right and left,
 * counts every cell's distance to the goal over the walls it knows (an unknown wall counted
 * as open), and drives to the open neighbour nearest the goal, straight ahead on a tie. It
 * sizes itself from mazeWidth and mazeHeight and asks goalCells for the goal region. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define MAX_SIDE 64

static const int DX[4] = {0, 1, 0, -1}; /* north, east, south, west */
static const int DY[4] = {1, 0, -1, 0};
static const char SIDE[4] = {'n', 'e', 's', 'w'};

static int width, height;
static unsigned char walls[MAX_SIDE][MAX_SIDE]; /* bit `side` set for every wall known */
static unsigned char goal[MAX_SIDE][MAX_SIDE];
static int dist[MAX_SIDE][MAX_SIDE];
static char reply[4096];

/* Sends a command and reads its reply, without the line end. */
static const char* ask(const char* command) {
    printf("%s\n", command);
    fflush(stdout);                                  /* the simulator sees the line now */
    if (!fgets(reply, sizeof reply, stdin)) exit(1); /* the simulator has gone */
    reply[strcspn(reply, "\r\n")] = '\0';
    return reply;
}

static int inside(int x, int y) {
    return x >= 0 && x < width && y >= 0 && y < height;
}
static int open_side(int x, int y, int side) {
    return !(walls[x][y] & 1 << side);
}

/* A wall, seen from both of its cells. */
static void add_wall(int x, int y, int side) {
    walls[x][y] |= 1 << side;
    if (inside(x + DX[side], y + DY[side]))
        walls[x + DX[side]][y + DY[side]] |= 1 << (side + 2) % 4;
}

/* Every cell's distance to the goal over the walls known; width * height where there is none. */
static void flood(void) {
    static int queue[MAX_SIDE * MAX_SIDE];
    int head = 0, tail = 0, x, y, side;
    for (x = 0; x < width; ++x)
        for (y = 0; y < height; ++y) {
            dist[x][y] = goal[x][y] ? 0 : width * height;
            if (goal[x][y]) queue[tail++] = x * height + y;
        }
    while (head < tail) {
        x = queue[head] / height, y = queue[head] % height, ++head;
        for (side = 0; side < 4; ++side) {
            const int nx = x + DX[side], ny = y + DY[side];
            if (open_side(x, y, side) && dist[nx][ny] > dist[x][y] + 1) {
                dist[nx][ny] = dist[x][y] + 1;
                queue[tail++] = nx * height + ny;
            }
        }
    }
}

int main(void) {
    static const char* const queries[3] = {"wallFront", "wallRight", "wallLeft"};
    static const int query_turns[3] = {0, 1, 3}, order[4] = {0, 1, 3, 2};
    int x = 0, y = 0, heading = 0, moves = 0, i;
    char* at;
    width = atoi(ask("mazeWidth"));
    height = atoi(ask("mazeHeight"));
    if (width < 1 || width > MAX_SIDE || height < 1 || height > MAX_SIDE) {
        fprintf(stderr, "a maze of %d x %d is more than this mouse keeps\n", width, height);
        return 1;
    }
    for (i = 0; i < width; ++i) add_wall(i, 0, 2), add_wall(i, height - 1, 0);
    for (i = 0; i < height; ++i) add_wall(0, i, 3), add_wall(width - 1, i, 1);
    at = (char*)ask("goalCells");
    for (;;) { /* "x y x y ..." */
        char* end;
        const long gx = strtol(at, &end, 10), gy = strtol(end, &at, 10);
        if (end == at || gx < 0 || gx >= width || gy < 0 || gy >= height) break;
        goal[gx][gy] = 1;
    }

    while (!goal[x][y]) {
        int best_turn = -1, best = width * height;
        printf("setColor %d %d b\n", x, y);
        for (i = 0; i < 3; ++i) {
            const int side = (heading + query_turns[i]) % 4;
            if (open_side(x, y, side) && strcmp(ask(queries[i]), "true") == 0) {
                add_wall(x, y, side);
                printf("setWall %d %d %c\n", x, y, SIDE[side]);
            }
        }
        flood();
        for (i = 0; i < 4; ++i) { /* ahead, right, left, back */
            const int side = (heading + order[i]) % 4;
            if (open_side(x, y, side) && dist[x + DX[side]][y + DY[side]] < best)
                best = dist[x + DX[side]][y + DY[side]], best_turn = order[i];
        }
        if (best_turn < 0) {
            fprintf(stderr, "no way to the goal from %d %d\n", x, y);
            return 1;
        }
        if (best_turn == 1) ask("turnRight");
        if (best_turn == 3) ask("turnLeft");
        if (best_turn == 2) ask("turnRight"), ask("turnRight");
        heading = (heading + best_turn) % 4;
        printf("setText %d %d %d\n", x, y, dist[x][y]);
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

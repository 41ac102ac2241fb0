/* The floor for orvane's start-up: what a plain C program does to show one
 * full 80 x 25 coloured screen. It takes the terminal (raw keys, alternate
 * screen, hidden cursor), clears it, writes 25 rows of 80 characters with
 * colour escape codes in one write (the layout of orvane's main screen, the
 * same last rows), then waits for a key and gives the terminal back.
 * bench/startup_ratio.py times it against orvane. */
#define _DEFAULT_SOURCE /* cfmakeraw */
#include <stdio.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#define COLUMNS 80
#define ROWS 25

static const char *const kRows[ROWS] = {
    "", /* the bar, drawn below */
    "Vorn .INI editor @ Ostrel  Quota: 2500   Brain=Human",
    "House: Atreides          Credits: 2000   Choam=Yes",
    "SCENA004.INI             MaxUnit: 40     Topic=[08/11] (32) {UNITS}",
    "", /* the bar */
    " 1      66         ID010=Atreides,Harvester,224,3017,32,Harvest",
    " 2      62         ID006=Atreides,Infantry,128,3018,32,Guard",
    " 3      63         ID007=Atreides,Launcher,160,2963,64,Sticky",
    " 4      60         ID004=Atreides,Launcher,256,2189,192,Area Guard",
    " 5      64         ID008=Atreides,Launcher,256,2262,128,Area Guard",
    " 6      56         ID000=Atreides,Siege Tank,128,3140,0,Area Guard",
    " 7      65         ID009=Atreides,Siege Tank,128,3145,96,Area Guard",
    " 8      61         ID005=Atreides,Siege Tank,192,2965,224,Guard",
    " 9      58         ID002=Atreides,Tank,224,1992,224,Guard",
    " 10     57         ID001=Atreides,Trike,224,2052,96,Area Guard",
    " 11     59         ID003=Atreides,Trike,224,2706,192,Sticky",
    "Alt[ADEGMPRSWX] F1-F5 sF1 F9 F10 sF10 F12 ACSUX 1-5 /*-+ [SP][ESC][CR] #?=Help",
};

int main(void) {
  static char screen[16384];
  size_t n = 0;
  struct termios saved, raw;
  int have_terminal = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (have_terminal) {
    raw = saved;
    cfmakeraw(&raw);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  n += (size_t)snprintf(screen + n, sizeof screen - n, "\x1b[?1049h\x1b[?25l\x1b[H\x1b[2J\x1b[0;37;104m");
  for (int row = 1; row <= ROWS; ++row) {
    n += (size_t)snprintf(screen + n, sizeof screen - n, "\x1b[%dH", row);
    if (row == 1 || row == 5) {
      for (int column = 0; column < COLUMNS; ++column) {
        /* the bar: U+2261 in UTF-8 */
        memcpy(screen + n, "\xe2\x89\xa1", 3);
        n += 3;
      }
    } else {
      n += (size_t)snprintf(screen + n, sizeof screen - n, "%-80s",
                            kRows[row - 1] != NULL ? kRows[row - 1] : "");
    }
  }
  n += (size_t)snprintf(screen + n, sizeof screen - n, "\x1b[?25l");
  if (write(STDOUT_FILENO, screen, n) != (ssize_t)n) return 1;
  if (have_terminal) {
    char key;
    if (read(STDIN_FILENO, &key, 1) < 0) key = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  }
  static const char kLeave[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
  if (write(STDOUT_FILENO, kLeave, sizeof kLeave - 1) < 0) return 1;
  return 0;
}

/* The floor brannic's -a and -e are measured against: the same archive
 * format written and read with nothing but fopen, fread and fwrite through
 * one 64 KB buffer, printing the same lines. No name checks, no atomic
 * replacement, no flushing to the disk: a measuring stick, not a tool.
 *
 *   pak_baseline -a ARCHIVE.PAK FILE...   the files, in the order given,
 *                                         stored under their names in
 *                                         upper case (the archive is byte
 *                                         for byte brannic's of the same
 *                                         files in the same order)
 *   pak_baseline -e ARCHIVE.PAK           every member into the current
 *                                         directory
 *   pak_baseline -as ... / -es ...        the same, then one syncfs of the
 *                                         current directory's file system:
 *                                         the cheapest way to have the
 *                                         files on the disk when it ends
 *
 * The archive: for each member a 32-bit little-endian offset and the name
 * ending in a zero byte, then an offset of zero; the members' bytes follow
 * in index order, each running up to the next one's offset (the last to
 * the end of the file). */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#define PIECE (64 * 1024)
#define MAX_MEMBERS 400
#define HEAD_SIZE 10000

static unsigned char buffer[PIECE];

struct member {
  char name[13];
  uint32_t offset;
  uint32_t length;
};
static struct member members[MAX_MEMBERS];

static void die(const char* what, const char* name) {
  fprintf(stderr, "pak_baseline: %s %s\n", what, name);
  exit(1);
}

/* "1,234,567" right-aligned in 9 columns. */
static void format_size(char out[16], uint32_t value) {
  char digits[16];
  int n = snprintf(digits, sizeof digits, "%u", (unsigned)value);
  char grouped[16];
  int g = 0;
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) grouped[g++] = ',';
    grouped[g++] = digits[i];
  }
  grouped[g] = '\0';
  snprintf(out, 16, "%9s", grouped);
}

static void copy(FILE* from, FILE* to, uint32_t length, const char* name) {
  while (length > 0) {
    size_t piece = length < PIECE ? length : PIECE;
    if (fread(buffer, 1, piece, from) != piece) die("cannot read", name);
    if (fwrite(buffer, 1, piece, to) != piece) die("cannot write", name);
    length -= (uint32_t)piece;
  }
}

static void put32(FILE* out, uint32_t value) {
  unsigned char bytes[4] = {(unsigned char)value, (unsigned char)(value >> 8),
                            (unsigned char)(value >> 16), (unsigned char)(value >> 24)};
  fwrite(bytes, 1, 4, out);
}

static int create(const char* archive, int count, char** files) {
  if (count > MAX_MEMBERS) die("too many files for", archive);
  uint32_t running = 4;
  for (int i = 0; i < count; ++i) {
    const char* base = strrchr(files[i], '/');
    base = base ? base + 1 : files[i];
    snprintf(members[i].name, sizeof members[i].name, "%s", base);
    for (char* c = members[i].name; *c; ++c) {
      if (*c >= 'a' && *c <= 'z') *c = (char)(*c - 'a' + 'A');
    }
    struct stat st;
    if (stat(files[i], &st) != 0) die("cannot find", files[i]);
    members[i].length = (uint32_t)st.st_size;
    running += (uint32_t)strlen(members[i].name) + 5;
  }
  FILE* out = fopen(archive, "wb");
  if (!out) die("cannot create", archive);
  for (int i = 0; i < count; ++i) {
    members[i].offset = running;
    running += members[i].length;
    put32(out, members[i].offset);
    fwrite(members[i].name, 1, strlen(members[i].name) + 1, out);
  }
  put32(out, 0);
  printf("Creating %s\n", archive);
  for (int i = 0; i < count; ++i) {
    char size[16];
    char counter[32];
    format_size(size, members[i].length);
    snprintf(counter, sizeof counter, "Adding [ %d / %d ]", i + 1, count);
    printf("%-20s %-12s  %s", counter, members[i].name, size);
    FILE* in = fopen(files[i], "rb");
    if (!in) die("cannot open", files[i]);
    copy(in, out, members[i].length, files[i]);
    fclose(in);
    printf("   Added.\n");
  }
  if (fclose(out) != 0) die("cannot write", archive);
  return 0;
}

static uint32_t get32(const unsigned char* bytes) {
  return (uint32_t)bytes[0] | (uint32_t)bytes[1] << 8 | (uint32_t)bytes[2] << 16 |
         (uint32_t)bytes[3] << 24;
}

static int extract(const char* archive) {
  FILE* in = fopen(archive, "rb");
  if (!in) die("cannot open", archive);
  fseek(in, 0, SEEK_END);
  const uint32_t fileLength = (uint32_t)ftell(in);
  fseek(in, 0, SEEK_SET);
  unsigned char head[HEAD_SIZE] = {0};
  const size_t got = fread(head, 1, sizeof head, in);
  (void)got;
  int count = 0;
  size_t at = 0;
  while (at + 4 <= HEAD_SIZE && count < MAX_MEMBERS) {
    const uint32_t offset = get32(head + at);
    if (offset == 0) break;
    const unsigned char* name = head + at + 4;
    const unsigned char* end = memchr(name, 0, HEAD_SIZE - at - 4);
    if (!end) die("bad index in", archive);
    snprintf(members[count].name, sizeof members[count].name, "%.*s", (int)(end - name),
             (const char*)name);
    members[count].offset = offset;
    if (count > 0) members[count - 1].length = offset - members[count - 1].offset;
    ++count;
    at = (size_t)(end - head) + 1;
  }
  if (count > 0) members[count - 1].length = fileLength - members[count - 1].offset;

  printf("Norcliff PAK File:%s\n", archive);
  for (int i = 0; i < count; ++i) {
    const struct member* m = &members[i];
    char size[16];
    format_size(size, m->length);
    printf("Extracting %-12s    %s  [ %d / %d ]\n", m->name, size, i + 1, count);
    if (m->length > 10000) {
      char blocks[16];
      char rest[16];
      snprintf(blocks, sizeof blocks, " %u ", (unsigned)(m->length / 10000));
      snprintf(rest, sizeof rest, " %u ", (unsigned)(m->length % 10000));
      printf("%-14s%-14s %u \n", blocks, rest, (unsigned)m->length);
    }
    FILE* out = fopen(m->name, "wb");
    if (!out) die("cannot create", m->name);
    if (fseek(in, (long)m->offset, SEEK_SET) != 0) die("cannot read", archive);
    copy(in, out, m->length, m->name);
    if (fclose(out) != 0) die("cannot write", m->name);
  }
  fclose(in);
  return 0;
}

static int sync_folder(int status) {
  fflush(stdout);
  const int folder = open(".", O_RDONLY | O_DIRECTORY);
  if (folder < 0 || syncfs(folder) != 0) die("cannot sync", ".");
  close(folder);
  return status;
}

int main(int argc, char** argv) {
  const char* option = argc >= 2 ? argv[1] : "";
  const int durable = strcmp(option, "-as") == 0 || strcmp(option, "-es") == 0;
  int status = 2;
  if (argc >= 3 && strncmp(option, "-a", 2) == 0 && (durable || option[2] == '\0')) {
    status = create(argv[2], argc - 3, argv + 3);
  } else if (argc == 3 && strncmp(option, "-e", 2) == 0 && (durable || option[2] == '\0')) {
    status = extract(argv[2]);
  } else {
    fprintf(stderr, "usage: pak_baseline -a[s] ARCHIVE.PAK FILE... | -e[s] ARCHIVE.PAK\n");
    return 2;
  }
  return durable ? sync_folder(status) : status;
}

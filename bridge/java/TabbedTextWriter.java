// Tab-delimited text of one sheet: UTF-8, one row per line ending in a line
// feed, a tab between cells. A cell holding a tab, a line break or a double
// quote is written in double quotes, each quote of it doubled, so that the
// import reads it back as one field, line breaks included. Rows and cells
// come in order; missing rows are empty lines and
// missing cells empty fields. The text is written to a file beside the
// target and renamed onto it by commit; closed without a commit, the file
// is removed and nothing is left.

import java.io.BufferedWriter;
import java.io.File;
import java.io.IOException;
import java.io.OutputStreamWriter;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;

final class TabbedTextWriter implements AutoCloseable {
  static final int kMaxRows = 1 << 20;      // rows of the largest sheet
  static final int kMaxColumns = 1 << 14;   // columns of the largest sheet

  private final Path target;
  private final Path scratch;
  private final BufferedWriter out;
  private int row = 0;        // the row being written
  private int column = -1;    // its last cell written
  private boolean committed = false;

  private TabbedTextWriter(Path target, Path scratch) throws IOException {
    this.target = target;
    this.scratch = scratch;
    this.out = new BufferedWriter(
        new OutputStreamWriter(Files.newOutputStream(scratch), StandardCharsets.UTF_8), 1 << 16);
  }

  static TabbedTextWriter Create(File target) throws IOException {
    Path path = target.toPath().toAbsolutePath();
    Path scratch = Files.createTempFile(path.getParent(), ".sheetbridge-", ".part");
    try {
      return new TabbedTextWriter(path, scratch);
    } catch (IOException e) {
      Files.deleteIfExists(scratch);
      throw e;
    }
  }

  // The cell at (r, c), both from 0, after every cell written before it.
  void cell(int r, int c, String text) throws IOException {
    if (r < 0 || r >= kMaxRows || c < 0 || c >= kMaxColumns)
      throw new IOException("a cell lies outside the sheet (row " + r + ", column " + c + ")");
    if (r < row || (r == row && c <= column))
      throw new IOException("the cells are out of order at row " + (r + 1) + ", column " + (c + 1));
    while (row < r) {
      out.write('\n');
      row++;
      column = -1;
    }
    while (column < c - 1) {
      if (column >= 0) out.write('\t');
      column++;
    }
    if (column >= 0) out.write('\t');
    column = c;
    boolean quoted = text.indexOf('\t') >= 0 || text.indexOf('\n') >= 0 || text.indexOf('\r') >= 0
        || text.indexOf('"') >= 0;
    if (!quoted) {
      out.write(text);
      return;
    }
    out.write('"');
    out.write(text.replace("\"", "\"\""));
    out.write('"');
  }

  // Ends the last row and gives the text its name.
  void commit() throws IOException {
    if (column >= 0 || row > 0) out.write('\n');
    out.close();
    Files.move(scratch, target, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
    committed = true;
  }

  public void close() throws IOException {
    if (committed) return;
    try {
      out.close();
    } finally {
      Files.deleteIfExists(scratch);
    }
  }
}

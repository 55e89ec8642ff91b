// Binary workbooks (the compound-file kind), read whole through POI's
// HSSF model from a file system opened read-only. Cells that hold no value
// are left out, so a row ends at its last value.

import java.io.File;
import java.io.IOException;
import java.util.Iterator;
import org.apache.poi.hssf.usermodel.HSSFWorkbook;
import org.apache.poi.poifs.filesystem.POIFSFileSystem;
import org.apache.poi.ss.usermodel.Cell;
import org.apache.poi.ss.usermodel.CellStyle;
import org.apache.poi.ss.usermodel.CellType;
import org.apache.poi.ss.usermodel.Row;
import org.apache.poi.ss.usermodel.Sheet;

final class BinaryWorkbookSource implements SheetSource {
  private final POIFSFileSystem files;
  private final HSSFWorkbook workbook;
  private final boolean dates1904;

  BinaryWorkbookSource(File file) throws IOException {
    files = new POIFSFileSystem(file, true);
    try {
      workbook = new HSSFWorkbook(files.getRoot(), false);
    } catch (IOException | RuntimeException e) {
      files.close();
      throw e;
    }
    dates1904 = workbook.getInternalWorkbook().isUsing1904DateWindowing();
  }

  public int count() {
    return workbook.getNumberOfSheets();
  }

  public String name(int index) {
    return workbook.getSheetName(index);
  }

  public void write(int index, TabbedTextWriter out) throws IOException {
    Sheet sheet = workbook.getSheetAt(index);
    for (Iterator<Row> rows = sheet.rowIterator(); rows.hasNext(); ) {
      Row row = rows.next();
      for (Iterator<Cell> cells = row.cellIterator(); cells.hasNext(); ) {
        Cell cell = cells.next();
        // A blank cell (formatted, with no value) is no field, as in XML workbooks.
        if (cell.getCellType() == CellType.BLANK) continue;
        out.cell(row.getRowNum(), cell.getColumnIndex(), Text(cell));
      }
    }
  }

  public void close() throws IOException {
    workbook.close();
    files.close();
  }

  private String Text(Cell cell) {
    CellType type = cell.getCellType();
    if (type == CellType.FORMULA) type = cell.getCachedFormulaResultType();
    switch (type) {
      case NUMERIC: {
        CellStyle style = cell.getCellStyle();
        return CellText.Number(cell.getNumericCellValue(), style.getDataFormat(),
            style.getDataFormatString(), dates1904);
      }
      case STRING:
        return cell.getRichStringCellValue().getString();
      case BOOLEAN:
        return CellText.Boolean(cell.getBooleanCellValue());
      case ERROR:
        return CellText.Error(cell.getErrorCellValue());
      default:
        return "";
    }
  }
}

// Writes the cells Apache POI reads from the first sheet of an .xls
// fixture, in the form of expected_from_text.py: row, column, kind (n: a
// number, its value as Double.toString writes it; t: a text) and the text,
// with backslash, line feed and tab written as \\, \n and \t.
//   java -cp poi.jar:... ExpectedFromWorkbook.java FILE > FILE.cells
import java.io.File;
import org.apache.poi.ss.usermodel.Cell;
import org.apache.poi.ss.usermodel.CellType;
import org.apache.poi.ss.usermodel.Row;
import org.apache.poi.ss.usermodel.Sheet;
import org.apache.poi.ss.usermodel.Workbook;
import org.apache.poi.ss.usermodel.WorkbookFactory;

public class ExpectedFromWorkbook {
  static String escaped(String text) {
    return text.replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t");
  }

  public static void main(String[] args) throws Exception {
    try (Workbook book = WorkbookFactory.create(new File(args[0]), null, true)) {
      Sheet sheet = book.getSheetAt(0);
      StringBuilder out = new StringBuilder();
      for (Row row : sheet) {
        for (Cell cell : row) {
          String line;
          if (cell.getCellType() == CellType.NUMERIC) {
            line = "n\t" + Double.toString(cell.getNumericCellValue());
          } else if (cell.getCellType() == CellType.STRING) {
            String text = cell.getStringCellValue();
            if (text.isEmpty()) continue;
            line = "t\t" + escaped(text);
          } else {
            continue;
          }
          out.append(row.getRowNum()).append('\t').append(cell.getColumnIndex()).append('\t').append(line).append('\n');
        }
      }
      System.out.print(out);
    }
  }
}

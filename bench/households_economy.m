function [tarn_file, mod_file, params, guess] = households_economy(N, work)
% HOUSEHOLDS_ECONOMY  Writes the economy of examples/households.tarn with N
% kinds of household (each with its own weight of leisure and capital
% target) into the folder WORK as a tarn model and as a Dynare model with
% the same equations and parameters; returns their files, the parameters
% and a guess (the same for both solvers).
kinds = arrayfun(@(i) sprintf('h%d', i), 1:N, 'UniformOutput', false);
params = struct('alpha', 0.36, 'beta', 0.99, 'delta', 0.025, 'phi', 0.01, 'rho', 0.95, 'sigma', 0.01);
guess = struct('r', 0.035, 'w', 2.3, 'z', 1, 'N', 0.3 * N, 'K', 11 * N);
for i = 1:N
  h = kinds{i};
  params.(['theta_' h]) = 1.6 + 0.4 * (i - 1) / max(1, N - 1);
  params.(['kbar_' h]) = 10 + 2 * (i - 1) / max(1, N - 1);
  guess.(['c_' h]) = 0.8;
  guess.(['n_' h]) = 0.3;
  guess.(['k_' h]) = 11;
  guess.(['lam_' h]) = 1.25;
  guess.(['inc_' h]) = 1;
  guess.(['U_' h]) = -100;
end
guess.V_F = 0;

tarn_file = fullfile(work, sprintf('households%d.tarn', N));
f = fopen(tarn_file, 'w');
fprintf(f, 'class {household}\n{\n');
fprintf(f, '  controls { c[], n[], k[]; };\n');
fprintf(f, '  Objective { U[] = log(c[]) + theta*log(1-n[]) + beta*E[](U[1]) : lam_U[]; U[]; };\n');
fprintf(f, '  constraints { c[] + k[] + phi/2*(k[]-kbar)^2 = r[]*k[-1] + w[]*n[] + (1-delta)*k[-1] : lam[]; };\n');
fprintf(f, '  definitions { inc[] = r[]*k[-1] + w[]*n[]; };\n');
fprintf(f, '  postfix { %s; };\n', strjoin(kinds, ', '));
fprintf(f, '  locals { theta, kbar, inc[]; };\n};\n\n');
fprintf(f, 'class {firm}\n{\n');
fprintf(f, '  controls { K[], N[]; };\n');
fprintf(f, '  Objective { V_F[] = z[]*K[]^alpha*N[]^(1-alpha) - r[]*K[] - w[]*N[] + beta*E[](V_F[1]) : mu_F[]; V_F[]; };\n');
fprintf(f, '  definitions {\n    K[] = %s;\n', strjoin(strcat('k_', kinds, '[-1]'), ' + '));
fprintf(f, '    N[] = %s;\n', strjoin(strcat('n_', kinds, '[]'), ' + '));
fprintf(f, '    log(z[]) = rho*log(z[-1]) + eps;\n  };\n');
fprintf(f, '  shocks { eps ~ normal(0, sigma); };\n};\n');
fclose(f);

% The same equations for Dynare: the budgets, values and first-order
% conditions of the households with their multipliers lam, and the firm's.
mod_file = fullfile(work, sprintf('households%d_dynare.mod', N));
f = fopen(mod_file, 'w');
names = {'r', 'w', 'z', 'K', 'N', 'V_F'};
for i = 1:N
  names = [names, strcat({'c_', 'n_', 'k_', 'lam_', 'inc_', 'U_'}, kinds{i})];  %#ok<AGROW>
end
fprintf(f, 'var %s;\nvarexo eps;\n', strjoin(names, ' '));
pnames = fieldnames(params);
fprintf(f, 'parameters %s;\n', strjoin(pnames', ' '));
for j = 1:numel(pnames)
  fprintf(f, '%s = %.17g;\n', pnames{j}, params.(pnames{j}));
end
fprintf(f, 'model;\n');
for i = 1:N
  h = kinds{i};
  fprintf(f, 'c_%s + k_%s + phi/2*(k_%s - kbar_%s)^2 = r*k_%s(-1) + w*n_%s + (1-delta)*k_%s(-1);\n', h, h, h, h, h, h, h);
  fprintf(f, 'U_%s = log(c_%s) + theta_%s*log(1-n_%s) + beta*U_%s(+1);\n', h, h, h, h, h);
  fprintf(f, 'inc_%s = r*k_%s(-1) + w*n_%s;\n', h, h, h);
  fprintf(f, 'lam_%s = 1/c_%s;\n', h, h);
  fprintf(f, 'theta_%s/(1-n_%s) = lam_%s*w;\n', h, h, h);
  fprintf(f, 'lam_%s*(1 + phi*(k_%s - kbar_%s)) = beta*lam_%s(+1)*(r(+1) + 1 - delta);\n', h, h, h, h);
end
fprintf(f, 'V_F = z*K^alpha*N^(1-alpha) - r*K - w*N + beta*V_F(+1);\n');
fprintf(f, 'K = %s;\n', strjoin(strcat('k_', kinds, '(-1)'), ' + '));
fprintf(f, 'N = %s;\n', strjoin(strcat('n_', kinds), ' + '));
fprintf(f, 'log(z) = rho*log(z(-1)) + eps;\n');
fprintf(f, 'r = alpha*z*K^(alpha-1)*N^(1-alpha);\n');
fprintf(f, 'w = (1-alpha)*z*K^alpha*N^(-alpha);\n');
fprintf(f, 'end;\n');
fprintf(f, 'initval;\n');
for j = 1:numel(names)
  fprintf(f, '%s = %.17g;\n', names{j}, guess.(names{j}));
end
fprintf(f, 'end;\n');
fprintf(f, 'shocks;\nvar eps = sigma^2;\nend;\n');
fprintf(f, 'bench_start = tic;\noptions_.noprint = true;\nsteady;\nbench_steady = toc(bench_start);\n');
fprintf(f, 'bench_start = tic;\nstoch_simul(order=1, irf=0, nomoments, nocorr, nofunctions, noprint, nograph);\n');
fprintf(f, 'bench_solve = toc(bench_start);\n');
fclose(f);
end
